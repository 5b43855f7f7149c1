"""The play modes and the league's rivals.

Each row of a mode is a multiple of one campaign stage, so retuning the campaign carries the modes along.
"""

import random

import stages

LEAGUE_DAYS = 3
RIVALS_PER_TIER = 100


def _rounded(value):
    return float(f"{value:.4g}")


class _Campaign:
    """Strength and coins by stage, held at the last stage beyond the campaign's end."""

    def __init__(self, curves):
        tables = stages.generate(curves)
        self._strength = {
            "enemy": tables["stage-enemy-stats"]["enemyDatas"],
            "boss": tables["stage-boss-stats"]["bossDatas"],
        }
        self._coins = tables["stage-coin-rate"]["data"]

    def value(self, source, stage):
        if source == "coinPerKill":
            return float([row for row in self._coins if row["start_stage"] <= stage][-1]["coin_per_unit"])
        kind, column = source.split(".")
        rows = self._strength[kind]
        return float(rows[min(stage, len(rows) - 1)][column])


def _rows(mode, campaign, first_stage):
    """A column is a multiple of a campaign value ("of", "times") or a line ("start", "step", "least", "most")."""

    def cell(column, level):
        if "of" in column:
            return _rounded(campaign.value(column["of"], first_stage + level * mode["stagesPerRow"]) * column["times"])
        value = int(column["start"] + column["step"] * level)
        return max(column.get("least", value), min(column.get("most", value), value))

    return [
        {"level": level, **{name: cell(column, level) for name, column in mode["columns"].items()}}
        for level in range(mode["rows"])
    ]


def _rivals(tier, draw):
    longest_level = int(tier["maxTimeUpRank"] / max(tier["maxLevel"] * 0.5, 1))

    # Only random() is promised to give the same numbers in every Python version, and saves name these rivals.
    def between(low, high):
        return low + int(draw.random() * (high - low))

    def schedule(day):
        level = between(tier["minLevel"], tier["maxLevel"])
        ticks = [between(1, 31 if index == 0 else longest_level + 1) for index in range(level)]
        return {"day": day, "level": level, "ticks": ticks}

    rivals = {}
    while len(rivals) < RIVALS_PER_TIER:
        name = f"Player_{between(1000, 10000)}"
        if name not in rivals:
            rivals[name] = [schedule(day) for day in range(1, LEAGUE_DAYS + 1)]
    return [{"userName": name, "dayLeagues": days} for name, days in rivals.items()]


def generate(curves):
    campaign = _Campaign(curves)
    tables = {
        name: {mode["member"]: _rows(mode, campaign, mode["firstStage"])} for name, mode in curves["modes"].items()
    }

    league = curves["league"]
    draw = random.Random(league["seed"])
    for name, tier in league["tiers"].items():
        levels = {**league, "columns": {**league["columns"], **tier["columns"]}}
        tables[f"angry-giant-{name}"] = {"angryGiantDatas": _rows(levels, campaign, tier["firstStage"])}
        tables[f"angry-giant-{name}-rivals"] = {"userLeagues": _rivals(tier, draw)}
    return tables

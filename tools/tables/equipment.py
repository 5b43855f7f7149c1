"""Level tables of the main stats, the merged items and the toys."""

import math


def rounded(value, digits=3):
    """Keeps a few leading digits and at most one decimal, so that numbers read well on a card."""
    if value <= 0:
        return 0
    return round(value, min(1, digits - 1 - math.floor(math.log10(value))))


def at(curve, level):
    """(start + step * level) * growth ^ level"""
    return (curve["start"] + curve.get("step", 0) * level) * curve.get("growth", 1) ** level


def main_stat(stat):
    return [
        {"value": round(at(stat["value"], level), stat["decimals"]), "price": float(round(at(stat["price"], level)))}
        for level in range(stat["levels"])
    ]


def item_levels(kind, effects, fixed=None):
    """Each effect starts at its given value and gains a fixed share of that with every level."""
    cost = kind["mergeCost"]
    return [
        {
            "level": level + 1,
            "mergeCost": min(cost["most"], int(at(cost, level - 1))) if level else 0,
            **{name: rounded(start * (1 + kind["gainPerLevel"][name] * level), 4) for name, start in effects.items()},
            **(fixed or {}),
        }
        for level in range(kind["levels"])
    ]


def ladder(name, kind):
    """A table for each place in a catalogue; every place is stronger than the one before."""
    return {
        f"levels/{name}-{rank + 1:02}": item_levels(
            kind, {effect: rounded(at(curve, rank), 2) for effect, curve in kind["byRank"].items()}
        )
        for rank in range(kind["ranks"])
    }


def skills(kind):
    tables = {}
    for rank, (name, skill) in enumerate(kind["each"].items()):
        owned = rounded(at(kind["byRank"]["ownedEffect"], rank), 2)
        effects = {"attack": skill["attack"], "ownedEffect": owned}
        tables[f"levels/skill-{name}"] = item_levels(kind, effects, {"timeCd": skill["cooldown"]})
    return tables


def toys(kind):
    highest = max(rarity["maxLevel"] for rarity in kind["rarities"].values())
    costs = [{"cost": round(at(kind["cost"], level - 1)) if level else 0} for level in range(highest)]
    tables = {"levels/toy-costs": costs}
    for name, rarity in kind["rarities"].items():
        bonuses = [rounded(at(rarity, level - 1), 4) if level else 0 for level in range(rarity["maxLevel"] + 1)]
        tables[f"levels/toy-{name}"] = [{"atk": bonus, "hp": bonus} for bonus in bonuses]
    return tables


def generate(curves):
    items = curves["items"]
    tables = {f"main-stats/{name}": main_stat(stat) for name, stat in curves["mainStats"].items()}
    for name in ("weapon", "armor", "earring", "companion"):
        tables |= ladder(name, items[name])
    return tables | skills(items["skill"]) | toys(items["toy"])

"""The campaign by stage value: enemy and boss strength, coins per kill, and coins per minute away."""


def _rounded(value):
    return float(f"{value:.4g}")


def _at(curve, stage):
    """A curve gives its value at a few stages, and grows by a constant factor a stage from each to the next."""
    points = sorted((int(at), value) for at, value in curve.items())
    for (first, low), (last, high) in zip(points, points[1:]):
        if first <= stage <= last:
            return low * (high / low) ** ((stage - first) / (last - first))
    raise ValueError(f"curves.json: the stage curve {curve} does not cover stage {stage}")


def _strength(curves, stages):
    return [
        {"stage": stage, "hp": _rounded(_at(curves["hp"], stage)), "damage": _rounded(_at(curves["damage"], stage))}
        for stage in stages
    ]


def generate(curves):
    curves = curves["stages"]
    stages = range(curves["count"])
    coins = [_at(curves["coinPerKill"], stage) for stage in stages]

    # The last row of each rate serves every later stage.
    def end(stage, span):
        return stage + span - 1 if stage + span < len(stages) else 2**31 - 1

    coin_rows = [
        {"start_stage": stage, "end_stage": end(stage, 1), "coin_per_unit": f"{coins[stage]:.4G}"} for stage in stages
    ]
    idle_rows = [
        {
            "stage_start": stage,
            "stage_end": end(stage, 5),
            "coin_per_minute": _rounded(coins[stage] * curves["idleKillsPerMinute"]),
        }
        for stage in stages[::5]
    ]
    return {
        "stage-enemy-stats": {"enemyDatas": _strength(curves["enemy"], stages)},
        "stage-boss-stats": {"bossDatas": _strength(curves["boss"], stages)},
        "stage-coin-rate": {"data": coin_rows},
        "stage-idle-coin-rate": {"data": idle_rows},
    }

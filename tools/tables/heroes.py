"""The experience that each hero level needs."""


def generate(curves):
    curve = curves["heroLevels"]
    needs = [
        round((curve["start"] + curve["step"] * level) * curve["growth"] ** level / 5) * 5
        for level in range(curve["levels"])
    ]
    rows = [{"level": level, "expToNextLevel": need} for level, need in enumerate([0] + needs)]
    return {"hero-levels": {"levelProgression": rows}}

"""Relic levels, and the values and costs of magic item levels."""

from _shapes import between, rising, tidy


def relic_rows(curves, relic):
    last = curves["levels"] - 1
    return [
        {
            "level": step + 1,
            "enhanceCost": round(rising(curves["cost"], step - 1) * relic["weight"]) if step else 0,
            "ownedAtk": tidy(rising(curves["ownedAtk"], step) * relic["weight"], 1),
            "ownedHp": tidy(rising(curves["ownedHp"], step) * relic["weight"], 1),
            "x": between(relic.get("x", [0, 0]), step, last),
            "y": between(relic.get("y", [0, 0]), step, last),
        }
        for step in range(last + 1)
    ]


def magic_item_values(curves, weight):
    return [
        [tidy(weight * base * (1 + curves["gainPerLevel"] * level), 1) for level in range(levels)]
        for base, levels in zip(curves["baseByRarity"], curves["levelsByRarity"], strict=True)
    ]


def generate(curves):
    relics, magic = curves["relics"], curves["magicItems"]
    tables = {f"relics/{name}": relic_rows(relics, relic) for name, relic in relics["each"].items()}
    for stat, weight in magic["weightByStat"].items():
        tables[f"magic-items/{stat}"] = magic_item_values(magic, weight)
    tables["magic-items/costs"] = [round(rising(magic["cost"], level)) for level in range(max(magic["levelsByRarity"]))]
    return tables

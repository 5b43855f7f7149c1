"""Levels of the looting areas, the treasures and astrology."""

from _shapes import between, rising, tidy


def area_rows(curves, area):
    rows = []
    for step in range(curves["levels"]):
        amount = round(area["amount"] * rising(curves["production"], step))
        cost = round(area["cost"] * rising(curves["cost"], step)) if step else area["opening"]
        rows.append(
            {
                "level": step + 1,
                "costUpgrade": cost,
                "amountProductPerXSeconds": amount,
                "maxStorage": amount * area["cyclesStored"],
            }
        )
    return rows


def treasure_rows(curves, treasure):
    last = curves["levels"] - 1
    rows = []
    for step in range(last + 1):
        copper, silver, gold = (round(price * rising(curves["cost"], step)) for price in treasure["price"])
        rows.append(
            {
                "level": step + 1,
                "copperCost": copper,
                "silverCost": silver,
                "goldCost": gold,
                "ownedAtk": tidy(rising(curves["owned"], step) * treasure["weight"], 1),
                "ownedHp": tidy(rising(curves["owned"], step) * treasure["weight"], 1),
                "x": between(treasure["x"], step, last),
                "y": between(treasure.get("y", [0, 0]), step, last),
            }
        )
    return rows


def astrology_rows(curves):
    return [
        {
            "exp": round(rising(curves["exp"], level - 1)) if level else 0,
            "atk": tidy(rising(curves["atk"], level), 1),
            "hp": tidy(rising(curves["hp"], level), 1),
        }
        for level in range(curves["levels"] + 1)
    ]


def generate(curves):
    looting, treasures, astrology = curves["looting"], curves["treasures"], curves["astrology"]
    tables = {f"looting/{name}": area_rows(looting, area) for name, area in looting["areas"].items()}
    tables |= {f"treasures/{name}": treasure_rows(treasures, each) for name, each in treasures["each"].items()}
    tables["astrology/levels"] = astrology_rows(astrology)
    last = astrology["starLevels"] - 1
    for name, ends in astrology["stars"].items():
        tables[f"astrology/{name}"] = [0] + [between(ends, step, last) for step in range(last + 1)]
    return tables

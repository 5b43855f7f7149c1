"""Curve shapes shared by the relic and castle tables. Steps count from 0."""


def tidy(value, digits=2):
    value = round(value, digits)
    return int(value) if value == int(value) else value


def between(ends, step, last_step):
    """A straight line from ends[0] at the first step to ends[1] at the last; a third entry is the digits kept."""
    first, last, digits = (*ends, 2)[:3]
    return tidy(first + (last - first) * step / last_step, digits)


def rising(curve, step):
    """first + perStep * step ^ power."""
    return curve["first"] + curve["perStep"] * step ** curve.get("power", 1)

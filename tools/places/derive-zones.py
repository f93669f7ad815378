#!/usr/bin/env python3
"""Derives zones.tsv, the law of each zone that places.tsv names, from the
time-zone database of the build machine (Debian's tzdata, public domain):

    tools/places/derive-zones.py tools/places/places.tsv > tools/places/zones.tsv

For this year and the next two: the standard offset (the smaller of the year's
offsets, so that Dublin's winter counts as standard) and the summer time,
"eu" when the clocks change on the last Sundays of March and October,
"none" when they do not change, "other" for any other rule.
"""
import datetime
import sys
import zoneinfo

YEARS = 3


def last_sunday(year, month):
    day = datetime.date(year, month + 1, 1) - datetime.timedelta(days=1)
    return day - datetime.timedelta(days=(day.weekday() + 1) % 7)


def law(name, first_year):
    zone = zoneinfo.ZoneInfo(name)
    offsets, changes = set(), set()
    day = datetime.datetime(first_year, 1, 1, 12, tzinfo=datetime.timezone.utc)
    previous = None
    while day.year < first_year + YEARS:
        offset = day.astimezone(zone).utcoffset()
        offsets.add(offset)
        if previous is not None and offset != previous:
            changes.add(day.date())
        previous = offset
        day += datetime.timedelta(days=1)
    standard = int(min(offsets).total_seconds()) // 60
    eu = {last_sunday(y, m) for y in range(first_year, first_year + YEARS) for m in (3, 10)}
    # A change before noon UTC shows on its own day, one after noon on the next.
    rule = "none" if not changes else "eu" if changes == eu and len(offsets) == 2 else "other"
    return standard, rule


def version():
    with open("/usr/share/zoneinfo/tzdata.zi", encoding="ascii") as data:
        return data.readline().split()[-1]


def main():
    names = set()
    for line in open(sys.argv[1], encoding="utf-8"):
        if not line.startswith("#") and line.strip():
            names.add(line.rstrip("\n").split("\t")[7])
    year = datetime.date.today().year
    out = sys.stdout
    out.write("# The law of each zone in places.tsv, from tzdata %s (public domain) for %d-%d.\n"
              % (version(), year, year + YEARS - 1))
    out.write("# Made by derive-zones.py.\n# zone\tstandard offset east of UTC in minutes\tsummer time\n")
    for name in sorted(names):
        standard, rule = law(name, year)
        out.write("%s\t%d\t%s\n" % (name, standard, rule))


main()

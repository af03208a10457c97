#!/usr/bin/python3
"""Dumps a .DBF through the independent reader dbfread (python3-dbfread).

One tab-separated line per item, so a C++ test can read it without a JSON
library:
  header  <version> <headerlen> <recordlen> <numrecords> <yyyymmdd> <language driver>
  field   <name> <type> <length> <decimals>
  raw     <n> <name> <stored text>       live records, n from 1, text as stored
  value   <n> <name> <dbfread's value>   dates as CCYYMMDD, None as "None"
  deleted <n> <name> <stored text>       records marked deleted
Texts are Windows-1252; a tab or newline in a text is written as \\t or \\n.
With --count after the path, one line only:
  count   <live records>"""
import sys

from dbfread import DBF, FieldParser


class RawParser(FieldParser):
    def parse(self, field, data):
        return data.decode('cp1252')


def esc(s):
    return str(s).replace('\\', '\\\\').replace('\t', '\\t').replace('\n', '\\n')


def main():
    path = sys.argv[1]
    raw = DBF(path, parserclass=RawParser, encoding='cp1252', char_decode_errors='strict')
    if sys.argv[2:] == ['--count']:
        print('count\t%d' % sum(1 for _ in raw.records))
        return
    h = raw.header
    print('header\t%d\t%d\t%d\t%d\t%04d%02d%02d\t%d' % (
        h.dbversion, h.headerlen, h.recordlen, h.numrecords, 1900 + h.year if h.year < 1900 else h.year,
        h.month, h.day, h.language_driver))
    for f in raw.fields:
        print('field\t%s\t%s\t%d\t%d' % (f.name, f.type, f.length, f.decimal_count))
    for n, r in enumerate(raw.records, 1):
        for k, v in r.items():
            print('raw\t%d\t%s\t%s' % (n, k, esc(v)))
    for n, r in enumerate(raw.deleted, 1):
        for k, v in r.items():
            print('deleted\t%d\t%s\t%s' % (n, k, esc(v)))
    parsed = DBF(path, encoding='cp1252')
    for n, r in enumerate(parsed.records, 1):
        for k, v in r.items():
            if hasattr(v, 'strftime'):
                v = v.strftime('%Y%m%d')
            print('value\t%d\t%s\t%s' % (n, k, esc(v)))


if __name__ == '__main__':
    main()

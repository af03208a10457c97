#!/usr/bin/python3
"""Writes a dBASE III table with the independent writer python3-dbf, for the
table layer's reading test: dbf_write.py <path.dbf>.

Fields: NAME C(12), QTY N(6,0), PRICE N(8,2), BORN D, OK L, NOTE C(30).
Records (the third is marked deleted):
  1  "Alpha"   42   3.50  2024-02-29  True   "first"
  2  "Bravo"   -7   0.00  1999-12-31  False  "Grüße" (Windows-1252)
  3  "Charlie" 0    1.25  (none)      None   "deleted one"
  4  ""        None None  1970-01-01  True   ""
"""
import datetime
import sys

import dbf


def main():
    path = sys.argv[1]
    t = dbf.Table(path, 'NAME C(12); QTY N(6,0); PRICE N(8,2); BORN D; OK L; NOTE C(30)',
                  dbf_type='db3', codepage='cp1252')
    t.open(mode=dbf.READ_WRITE)
    t.append(('Alpha', 42, 3.5, datetime.date(2024, 2, 29), True, 'first'))
    t.append(('Bravo', -7, 0.0, datetime.date(1999, 12, 31), False, 'Grüße'))
    t.append(('Charlie', 0, 1.25, None, None, 'deleted one'))
    t.append(('', None, None, datetime.date(1970, 1, 1), True, ''))
    dbf.delete(t[2])
    t.close()


if __name__ == '__main__':
    main()

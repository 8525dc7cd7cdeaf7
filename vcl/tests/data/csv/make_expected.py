#!/usr/bin/env python3
# Writes expected.json: the header fields Python's csv module reads from each file here, with
# the settings the dialog's boxes give (separator item, quote item, header box).
import csv
import io
import json
import pathlib

SEPARATORS = [";", ",", "\t", " "]  # the separator box's items in order
QUOTES = [None, "'", '"']  # the quote box's items in order

CASES = [
    ("semicolon_quoted.csv", True, 0, 2),
    ("comma_doubled_quotes.csv", True, 1, 2),
    ("tab_no_header.csv", False, 2, 2),
    ("space_single_quotes.csv", True, 3, 1),
    ("utf8_bom.csv", True, 0, 0),
    ("empty_last_cell.csv", True, 1, 2),
    ("windows_1252.csv", True, 1, 2),
]


def decode(data):
    if data.startswith(b"\xef\xbb\xbf"):
        return data.decode("utf-8-sig")
    return data.decode("cp1252")


here = pathlib.Path(__file__).parent
out = []
for name, header, sep, quote in CASES:
    text = decode((here / name).read_bytes())
    if QUOTES[quote] is None:
        reader = csv.reader(io.StringIO(text, newline=""), delimiter=SEPARATORS[sep],
                            quoting=csv.QUOTE_NONE)
    else:
        reader = csv.reader(io.StringIO(text, newline=""), delimiter=SEPARATORS[sep],
                            quotechar=QUOTES[quote])
    first = next(reader)
    out.append({"file": name, "header": header, "separator": sep, "quote": quote,
                "fields": first})
(here / "expected.json").write_text(json.dumps(out, ensure_ascii=False, indent=1) + "\n",
                                    encoding="utf-8")

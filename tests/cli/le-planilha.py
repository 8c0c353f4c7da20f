#!/usr/bin/python3
"""Prints a workbook as JSON, for the tests to compare with the text files: per sheet, in
order, its rows and its columns' widths; each cell as "s:" and the text, "n:" and the number in hundredths
(rounded), "d:" and the date as yyyymmdd (" hh:mm:ss" after it when it has a time), or ""
when empty. Reads with openpyxl, as a user's spreadsheet program would."""
import datetime
import json
import sys

import openpyxl


def celula(v):
    if v is None:
        return ""
    if isinstance(v, datetime.datetime):
        t = v.strftime("%Y%m%d")
        if v.time() != datetime.time(0, 0):
            t += v.strftime(" %H:%M:%S")
        return "d:" + t
    if isinstance(v, (int, float)):
        return "n:%d" % round(v * 100)
    return "s:" + str(v)


def main():
    wb = openpyxl.load_workbook(sys.argv[1])
    saida = []
    for ws in wb.worksheets:
        linhas = [[celula(v) for v in linha] for linha in ws.iter_rows(values_only=True)]
        # The frozen rows and the filters' range, as the sheet declares them.
        # The widths the sheet gives its columns (characters), by letter.
        larguras = {letra: d.width for letra, d in ws.column_dimensions.items() if d.customWidth}
        saida.append({"nome": ws.title, "linhas": linhas, "congelada": ws.freeze_panes or "",
                      "filtro": ws.auto_filter.ref or "", "larguras": larguras})
    json.dump(saida, sys.stdout, ensure_ascii=False)


main()

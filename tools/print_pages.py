#!/usr/bin/env python3
"""Writes the printed forms' field table (data/reference/MI_DEFIMP_CAMPOS.sql) and their page
backgrounds (data/pages/*.SVG, A4, Spanish and Basque) from one layout, so that every value
lands in the box drawn for it.

Units are twips (1/1440 inch) from the top left corner of the page. The printer back end
prints a value of a field at (PX, PY) in Courier New 8 with the bottom of its line at
PY + 171; a character is 96 twips wide. The boxes below are drawn around that cell.

Run from the top of the tree:  python3 tools/print_pages.py
"""
import os
import re

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PAGE_W, PAGE_H = 11906, 16838
CHAR_W = 96
GREY = "#808080"
AUTHORITY = "Oskariko Valdo Konseria"


def labels_from_catalog():
    """Spanish and Basque descriptions of the catalogue's properties, by object.property."""
    out = {}
    pattern = re.compile(r"INSERT INTO OBJETOS VALUES \('(\w+)', \d+, '(\w+)', .*'((?:[^']|'')*)', '((?:[^']|'')*)'\);")
    with open(os.path.join(TOP, "data/reference/OBJETOS.sql"), encoding="utf-8") as f:
        for line in f:
            m = pattern.match(line.strip())
            if m:
                out[m.group(1) + "." + m.group(2)] = (m.group(3).replace("''", "'"),
                                                      m.group(4).replace("''", "'"))
    return out


CATALOG = labels_from_catalog()

# Form positions of the values that the print program forms for the return's pages (its
# objects OTROS and DEC110, MI_OBJETOS): the copy label, the printed texts and the seal.
EJEMPLAR, IMP_FECHA, IMP_LIT_PERIODO, IMP_LIT_APLA_DEUDA, DEC_COMPLEMENTARIA = 210, 211, 212, 213, 214
SELLO = 170

# The eleven rows of the form: property stem, box numbers of its three boxes.
ROWS = ["RENDIM_PROC", "CONSEJEROS", "CONSEJEROS_VO", "TEMPORADA", "DESEMPLEO", "PENSIONES",
        "PROFESIONAL", "AGRARIAS", "ESPECIE", "PREMIOS", "OTROS_REND"]


class Field:
    def __init__(self, counter, x, y, width, align="I", kind="T", label=None, box=None,
                 list_id="", list_kind="", vital="N"):
        self.counter, self.x, self.y, self.width = counter, x, y, width
        self.align, self.kind, self.label, self.box = align, kind, label, box
        self.list_id, self.list_kind, self.vital = list_id, list_kind, vital

    def rect(self):
        return (self.x - 48, self.y - 10, self.width * CHAR_W + 96, 230)


def form_fields(model):
    """The fields of the return page of a model (110 quarterly, 111 monthly)."""
    f = []
    # Declarant.
    f.append(Field(1, 900, 2250, 9, label=("NIF", "IFZ"), vital="S"))
    f.append(Field(2, 2500, 2250, 40, label=CATALOG["DECLARANTE.NOMBRE"]))
    f.append(Field(3, 900, 2850, 2, label=("Siglas", "Siglak")))
    f.append(Field(4, 1500, 2850, 30, label=("Vía pública", "Bide publikoa")))
    f.append(Field(5, 4650, 2850, 5, label=("Número", "Zenbakia")))
    f.append(Field(6, 5400, 2850, 2, label=("Letra", "Letra")))
    f.append(Field(7, 5900, 2850, 2, label=("Esc.", "Esk.")))
    f.append(Field(8, 6400, 2850, 2, label=("Piso", "Solairua")))
    f.append(Field(9, 6900, 2850, 2, label=("Mano", "Eskua")))
    f.append(Field(14, 7500, 2850, 9, label=("Teléfono", "Telefonoa")))
    f.append(Field(10, 900, 3450, 5, label=("C. postal", "Posta kodea")))
    f.append(Field(11, 1700, 3450, 30, label=("Municipio", "Udalerria")))
    f.append(Field(12, 4900, 3450, 25, label=("Provincia", "Probintzia")))
    # Main activity and the large-company flag.
    f.append(Field(15, 900, 4000, 1, label=("Gran empresa", "Enpresa handia")))
    f.append(Field(16, 2100, 4000, 1, label=("Sección", "Atala")))
    f.append(Field(17, 2900, 4000, 6, label=("Epígrafe", "Epigrafea")))
    f.append(Field(18, 3800, 4000, 40, label=CATALOG["DECLARANTE.ACT_PRAL"]))
    # Period, and the copy label of the set being printed (for the administration or for the
    # interested party).
    f.append(Field(EJEMPLAR, 7300, 1600, 40, "D", label=("Ejemplar", "Alea")))
    f.append(Field(101, 9000, 2250, 4, label=("Ejercicio", "Ekitaldia"), vital="S"))
    f.append(Field(102, 9700, 2250, 3, label=("Periodo", "Aldia")))
    f.append(Field(106, 10300, 2250, 1, label=("Complem.", "Osagarria")))
    f.append(Field(205, 9000, 2850, 13, label=("Referencia", "Erreferentzia")))
    f.append(Field(IMP_LIT_PERIODO, 7700, 3450, 30, label=("Periodo de la declaración",
                                                           "Aitorpenaren aldia")))
    # The eleven rows and the row of activities in objective estimation.
    y0, step = 4700, 430
    for i, stem in enumerate(ROWS):
        y = y0 + i * step
        f.append(Field(111 + i, 5600, y, 9, "D", "N", box=i + 1))
        f.append(Field(122 + i, 6800, y, 17, "D", "I", box=i + 12))
        f.append(Field(133 + i, 8900, y, 17, "D", "I", box=i + 23))
    y = y0 + len(ROWS) * step
    f.append(Field(151, 5600, y, 9, "D", "N"))
    f.append(Field(152, 6800, y, 17, "D", "I"))
    f.append(Field(153, 8900, y, 17, "D", "I"))
    # Totals and result.
    y = y0 + (len(ROWS) + 1) * step + 200
    f.append(Field(154, 5600, y, 9, "D", "N", box=34))
    f.append(Field(155, 6800, y, 17, "D", "I", box=35))
    f.append(Field(156, 8900, y, 17, "D", "I", box=36))
    f.append(Field(157, 8900, y + step, 17, "D", "I", box=37))
    f.append(Field(158, 8900, y + 2 * step, 17, "D", "I", box=38))
    f.append(Field(159, 8900, y + 3 * step, 17, "D", "I", box=39))
    # The complementary return's text, under the result.
    f.append(Field(DEC_COMPLEMENTARIA, 900, 11750, 40, label=("Declaración complementaria",
                                                              "Aitorpen osagarria")))
    # Payment: debt flag, deferral, bank account, and the text of a deferral or of a
    # recognition of the debt.
    y = 12300
    f.append(Field(160, 900, y, 1, label=("Domiciliación", "Helbideratzea")))
    f.append(Field(161, 2700, y, 1, label=("Aplazamiento", "Gerorapena")))
    f.append(Field(19, 4500, y, 4, label=("Entidad", "Entitatea")))
    f.append(Field(20, 5200, y, 4, label=("Sucursal", "Bulegoa")))
    f.append(Field(21, 5900, y, 2, label=("DC", "KD")))
    f.append(Field(22, 6400, y, 10, label=("Número de cuenta", "Kontu zenbakia")))
    f.append(Field(IMP_LIT_APLA_DEUDA, 900, 12800, 60, label=("Aplazamiento o reconocimiento de deuda",
                                                              "Gerorapena edo zorra onartzea")))
    # Signature.
    y = 13300
    f.append(Field(201, 900, y, 30, label=("Localidad", "Herria")))
    f.append(Field(202, 4100, y, 2, label=("Día", "Eguna")))
    f.append(Field(203, 4600, y, 15, label=("Mes", "Hilabetea")))
    f.append(Field(204, 6300, y, 4, label=("Año", "Urtea")))
    # The signature's date as printed and the seal of the return.
    f.append(Field(IMP_FECHA, 900, 14000, 30, label=("Fecha de la firma", "Sinaduraren data")))
    f.append(Field(SELLO, 4400, 14000, 13, label=("Sello", "Zigilua")))
    f.append(Field(206, 900, 15600, 80))
    # The barcode of the return (a picture): right of the signature, under the result, clear
    # of the bank account. The printer draws a picture that would pass the printable area
    # scaled down to fit it, so the symbol ends at the page's right margin.
    f.append(Field(207, 7500, 11750, 1, kind="B"))
    return f


# Counters of the filing summary's values (object XMLIMP of the print program).
# 301-307 are the filing file's header values of the same object.
XML_NOM_FIC_AJUSTADO, XML_FIC_FECHA, XML_FIC_TAM, XML_NUM_DEC = 311, 312, 313, 314
XML_NUMERACION, XML_NIF, XML_NOMBRE, XML_FORMA_PAGO, XML_RESULTADO, XML_TIPO_RESULTADO = (
    315, 316, 317, 318, 319, 320)
LIST_ROW0, LIST_STEP, LIST_LINES = 3700, 300, 40


def summary_fields(kind):
    f = [Field(XML_NOM_FIC_AJUSTADO, 900, 2300, 60, label=("Fichero", "Fitxategia"), vital="S"),
         Field(XML_FIC_FECHA, 900, 2900, 10, label=("Fecha", "Data")),
         Field(XML_FIC_TAM, 2400, 2900, 13, "D", "N", label=("Tamaño (bytes)", "Tamaina (byteak)")),
         Field(XML_NUM_DEC, 4300, 2900, 5, "D", "N", label=("Declaraciones", "Aitorpenak"))]
    if kind == "I":
        f += [Field(1, 900, 3900, 9, label=("NIF", "IFZ")),
              Field(2, 2300, 3900, 40, label=CATALOG["DECLARANTE.NOMBRE"]),
              Field(101, 900, 4500, 4, label=("Ejercicio", "Ekitaldia")),
              Field(102, 1700, 4500, 3, label=("Periodo", "Aldia")),
              Field(159, 2500, 4500, 17, "D", "I", label=CATALOG["DEC110.DEUDA_TRIB"])]
    if kind == "L":
        cols = [(XML_NUMERACION, 900, 4, "D", "N", ("Núm.", "Zk.")),
                (XML_NIF, 1350, 9, "I", "T", ("NIF", "IFZ")),
                (XML_NOMBRE, 2300, 40, "I", "T", ("Nombre", "Izena")),
                (XML_FORMA_PAGO, 6250, 26, "I", "T", ("Forma de pago", "Ordainketa")),
                (XML_RESULTADO, 8850, 16, "D", "T", ("Resultado", "Emaitza")),
                (XML_TIPO_RESULTADO, 10500, 1, "I", "T", ("Tipo", "Mota"))]
        f += [Field(c, x, LIST_ROW0, w, a, k, label=l, list_id="LISTADO_INTERNET",
                    list_kind="DETALLE") for c, x, w, a, k, l in cols]
    return f


# Pages: code, background file stem, model, layout, titles.
def pages():
    out = []
    for model, period in (("110", ("Declaración trimestral", "Hiruhileko aitorpena")),
                          ("111", ("Declaración mensual", "Hileko aitorpena"))):
        out.append((model + "A", model, form_fields(model), period, None))
        out.append((model + "I", model, form_fields(model), period,
                    ("Ejemplar para el interesado. Presentación por Internet",
                     "Interesdunaren alea. Interneten bidezko aurkezpena")))
        for k in "ICL":
            out.append((model + "H" + k, model, summary_fields(k),
                        ("Hoja Internet", "Interneteko orria"), None))
    return out


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def svg_page(code, model, fields, subtitle, banner, lang):
    li = 0 if lang == "C" else 1
    o = ['<?xml version="1.0" encoding="UTF-8"?>',
         f'<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="297mm" '
         f'viewBox="0 0 {PAGE_W} {PAGE_H}">',
         f'<rect x="0" y="0" width="{PAGE_W}" height="{PAGE_H}" fill="#ffffff"/>',
         '<g font-family="Liberation Sans" fill="#000000">']
    title = ("Modelo " if lang == "C" else "") + model + ("" if lang == "C" else " eredua")
    o.append(f'<text x="700" y="900" font-size="320" font-weight="bold">{esc(AUTHORITY)}</text>')
    o.append(f'<text x="{PAGE_W - 700}" y="900" font-size="420" font-weight="bold" '
             f'text-anchor="end">{esc(title)}</text>')
    o.append(f'<text x="700" y="1300" font-size="200">{esc(subtitle[li])}</text>')
    o.append('<line x1="700" y1="1450" x2="11206" y2="1450" stroke="#000000" stroke-width="20"/>')
    if banner:
        o.append(f'<text x="700" y="1750" font-size="200" font-weight="bold">{esc(banner[li])}</text>')
    rows_drawn = False
    for fd in fields:
        if fd.kind == "B":
            continue  # a picture: no box around it
        x, y, w, h = fd.rect()
        if fd.list_id:
            if fd.label:
                o.append(f'<text x="{fd.x}" y="{LIST_ROW0 - 150}" font-size="140" '
                         f'font-weight="bold">{esc(fd.label[li])}</text>')
            for r in range(LIST_LINES):
                yy = LIST_ROW0 + r * LIST_STEP
                o.append(f'<rect x="{x}" y="{yy - 10}" width="{w}" height="{h}" fill="none" '
                         f'stroke="{GREY}" stroke-width="8"/>')
            continue
        o.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="none" '
                 f'stroke="#000000" stroke-width="12"/>')
        if fd.label:
            o.append(f'<text x="{x}" y="{y - 40}" font-size="130" fill="{GREY}">'
                     f'{esc(fd.label[li])}</text>')
        if fd.box:
            o.append(f'<text x="{x - 30}" y="{y + 150}" font-size="110" text-anchor="end" '
                     f'fill="{GREY}">{fd.box:02d}</text>')
        if 111 <= fd.counter <= 121 or fd.counter == 151:
            rows_drawn = True
    if rows_drawn:
        heads = ((5600, ("Perceptores", "Hartzaileak")),
                 (6800, ("Importe percepciones", "Ordaindutakoa")),
                 (8900, ("Retenciones", "Atxikipenak")))
        for x, t in heads:
            o.append(f'<text x="{x - 48}" y="4500" font-size="140" font-weight="bold">{esc(t[li])}</text>')
        for i, stem in enumerate(ROWS + ["RENDIM_ACT"]):
            label = CATALOG["DEC110." + stem + "_NUM"][li].split(":")[0]
            o.append(f'<text x="700" y="{4700 + i * 430 + 150}" font-size="130">{esc(label)}</text>')
        ytot = 4700 + (len(ROWS) + 1) * 430 + 200
        for j, prop in enumerate(("TOTAL_NUM", "RECARGO", "RETENCIONES", "DEUDA_TRIB")):
            label = CATALOG["DEC110." + prop][li].split(":")[0]
            o.append(f'<text x="700" y="{ytot + j * 430 + 150}" font-size="140" '
                     f'font-weight="bold">{esc(label)}</text>')
    o.append('</g>')
    o.append('</svg>')
    return "\n".join(o) + "\n"


def sql_value(v):
    if isinstance(v, int):
        return str(v)
    return "'" + str(v).replace("'", "''") + "'"


def main():
    sql = ["-- Generated by tools/print_pages.py from the forms' layout; edit the layout there.",
           "-- The fields of the printed pages: PX and PY in twips from the top left corner,",
           "-- NUM the width in characters, CONTADORPARTIDA the form position (key K_<n> of the",
           "-- page data), TIPO T text, N number, I amount; ALINEACION I left, D right, C centred;",
           "-- LST_ID the list a field belongs to and LST_TIPO its kind of line.",
           "CREATE TABLE MI_DEFIMP_CAMPOS (",
           "    ID_DOCUMENTO TEXT(20) NOT NULL,",
           "    ID_PAGINA TEXT(20) NOT NULL,",
           "    CONTADORPARTIDA INTEGER NOT NULL,",
           "    PX INTEGER NOT NULL,",
           "    PY INTEGER NOT NULL,",
           "    NUM INTEGER NOT NULL,",
           "    TIPO TEXT(3) NOT NULL,",
           "    ALINEACION TEXT(1) NOT NULL,",
           "    VITAL TEXT(1),",
           "    TABLA TEXT(1),",
           "    TAG TEXT(30),",
           "    LST_ID TEXT(30),",
           "    LST_VITAL TEXT(1),",
           "    LST_TIPO TEXT(10),",
           "    PRIMARY KEY (ID_PAGINA, CONTADORPARTIDA)",
           ");"]
    os.makedirs(os.path.join(TOP, "data/pages"), exist_ok=True)
    for code, model, fields, subtitle, banner in pages():
        sql.append(f"-- {code}")
        for fd in fields:
            row = [model, code, fd.counter, fd.x, fd.y, fd.width, fd.kind, fd.align, fd.vital,
                   "N", "", fd.list_id, "N" if fd.list_id else "", fd.list_kind]
            sql.append("INSERT INTO MI_DEFIMP_CAMPOS VALUES (" + ", ".join(map(sql_value, row)) + ");")
        for lang, suffix in (("C", "CAS"), ("E", "EUS")):
            path = os.path.join(TOP, "data/pages", f"{code}_{suffix}.SVG")
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(svg_page(code, model, fields, subtitle, banner, lang))
    with open(os.path.join(TOP, "data/reference/MI_DEFIMP_CAMPOS.sql"), "w", encoding="utf-8",
              newline="\n") as f:
        f.write("\n".join(sql) + "\n")


if __name__ == "__main__":
    main()

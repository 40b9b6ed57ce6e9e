#!/usr/bin/env python3
"""Writes the print definitions of the attached documents (data/attached/MI_DEFIMP_*.sql) and
their page backgrounds (data/attached/pages/*.SVG, A4, Spanish and Basque) from one layout,
so that every value lands in the box drawn for it.

Units are twips from the top left corner of the page. A value of a field at (PX, PY) prints
in Courier New 8 with the bottom of its line at PY + 171; a character is 96 twips wide.

Run from the top of the tree:  python3 tools/attached_pages.py
"""
import os

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(TOP, "data/attached")
PAGE_W, PAGE_H = 11906, 16838
CHAR_W = 96
GREY = "#808080"
AUTHORITY = "Oskariko Valdo Konseria"
LEFT = 900
TEXT_WIDTH = 90          # characters of a line of the allegations and documentation
LINE_STEP = 200          # twips between two lines of a list

# The documents: print code, Spanish and Basque titles.
DOCUMENTS = [
    ("REQ", "Contestación a requerimiento", "Errekerimenduari erantzuna"),
    ("REC", "Solicitud de rectificación", "Zuzentzeko eskaera"),
    ("REP", "Recurso de reposición", "Berraztertzeko errekurtsoa"),
]

# The single fields of a document's form page: counter, x, y, characters, Spanish and Basque
# captions, vital. The counters are the print positions of the documents' properties.
FIELDS = [
    (1, LEFT, 2300, 9, "NIF", "IFZ", "S"),
    (2, LEFT + 1300, 2300, 40, "Apellidos y nombre o razón social", "Abizenak eta izena edo sozietatearen izena", "N"),
    (3, LEFT, 2820, 40, "Domicilio", "Helbidea", "N"),
    (4, LEFT + 4300, 2820, 25, "Municipio", "Udalerria", "N"),
    (5, LEFT + 7000, 2820, 5, "Código postal", "Posta kodea", "N"),
    (6, LEFT, 3340, 15, "Provincia", "Probintzia", "N"),
    (7, LEFT + 1900, 3340, 12, "Teléfono", "Telefonoa", "N"),
    (8, LEFT + 3500, 3340, 40, "Correo electrónico", "Posta elektronikoa", "N"),
    (11, LEFT, 3860, 9, "NIF del representante", "Ordezkariaren IFZ", "N"),
    (12, LEFT + 1300, 3860, 40, "Representante", "Ordezkaria", "N"),
    (70, LEFT, 4380, 40, "Domicilio del representante", "Ordezkariaren helbidea", "N"),
    (71, LEFT + 4300, 4380, 25, "Municipio", "Udalerria", "N"),
    (72, LEFT + 7000, 4380, 5, "Código postal", "Posta kodea", "N"),
    (73, LEFT, 4900, 15, "Provincia", "Probintzia", "N"),
    (74, LEFT + 1900, 4900, 12, "Teléfono", "Telefonoa", "N"),
    (75, LEFT + 3500, 4900, 40, "Correo electrónico", "Posta elektronikoa", "N"),
    (20, LEFT, 5420, 40, "Concepto", "Kontzeptua", "N"),
    (21, LEFT + 4300, 5420, 4, "Ejercicio", "Ekitaldia", "N"),
    (22, LEFT + 5000, 5420, 30, "Periodo", "Aldia", "N"),
    (23, LEFT, 5940, 60, "Órgano", "Organoa", "N"),
    (40, LEFT, 15600, 60, "Lugar y fecha", "Lekua eta data", "N"),
]
# The street number, staircase, floor and door of the taxpayer and of the representative, after
# their e-mail addresses.
FIELDS_ADDRESS = [
    (13, LEFT + 7600, 3340, 5, "Número", "Zenbakia", "N"),
    (14, LEFT + 8300, 3340, 2, "Esc.", "Esk.", "N"),
    (15, LEFT + 8700, 3340, 3, "Piso", "Solairua", "N"),
    (16, LEFT + 9200, 3340, 3, "Puerta", "Atea", "N"),
    (76, LEFT + 7600, 4900, 5, "Número", "Zenbakia", "N"),
    (77, LEFT + 8300, 4900, 2, "Esc.", "Esk.", "N"),
    (78, LEFT + 8700, 4900, 3, "Piso", "Solairua", "N"),
    (79, LEFT + 9200, 4900, 3, "Puerta", "Atea", "N"),
]
# The answer names the requirement it answers.
FIELDS_REQ = [
    (24, LEFT + 6100, 5940, 20, "Número del requerimiento", "Errekerimenduaren zenbakia", "N"),
]
# The appeal names the act appealed (its number and amount), marks its kind and, when its execution is to be suspended, the
# guarantee offered and its amount.
ACTS = [
    (50, "Liquidación", "Likidazioa"),
    (51, "Providencia de apremio", "Premiamendu-probidentzia"),
    (52, "Embargo", "Enbargoa"),
    (53, "Valoración", "Balorazioa"),
    (54, "Compensación", "Konpentsazioa"),
    (55, "Sanción", "Zehapena"),
    (56, "Otros", "Besteak"),
]
GUARANTEES = [
    (60, "Depósito en dinero", "Diru-gordailua"),
    (61, "Aval bancario", "Banku-abala"),
    (62, "Fianza personal", "Fidantza pertsonala"),
    (63, "Seguro de caución", "Kauzio-asegurua"),
]
ACT_STEP = 2525
FIELDS_REP = [(c, LEFT + (i % 4) * ACT_STEP, 6330 + (i // 4) * 320, 1, cas, eus, "N")
              for i, (c, cas, eus) in enumerate(ACTS)]
FIELDS_REP += [(c, LEFT + i * 2000, 15100, 1, cas, eus, "N") for i, (c, cas, eus) in enumerate(GUARANTEES)]
FIELDS_REP += [(24, LEFT + 6100, 5940, 20, "Liquidación o expediente", "Likidazioa edo espedientea", "N"),
               (25, LEFT + 8300, 5940, 15, "Importe", "Zenbatekoa", "N")]
# The appellant's bank account, beside the appellant's name.
FIELDS_REP += [(80, LEFT + 5500, 2300, 4, "Entidad", "Entitatea", "N"),
               (81, LEFT + 6100, 2300, 4, "Sucursal", "Bulegoa", "N"),
               (82, LEFT + 6700, 2300, 2, "DC", "KD", "N"),
               (83, LEFT + 7100, 2300, 10, "Número de cuenta", "Kontu zenbakia", "N")]
FIELDS_REP += [(64, LEFT + 8000, 15100, 15, "Importe garantizado", "Bermatutako zenbatekoa", "N")]
# What each document says, in plain words, under its title.
WORDING = {
    "REQ": ("La persona interesada contesta al requerimiento indicado más abajo con las",
            "alegaciones y la documentación que se detallan, y pide que se tengan en cuenta.",
            "Interesdunak behean adierazitako errekerimenduari erantzuten dio, zehazten diren",
            "alegazioekin eta dokumentazioarekin, eta kontuan har daitezela eskatzen du."),
    "REC": ("La persona interesada pide que se rectifique la declaración indicada más abajo",
            "por los motivos que expone en las alegaciones y con la documentación que aporta.",
            "Interesdunak behean adierazitako aitorpena zuzentzeko eskatzen du, alegazioetan",
            "azaltzen dituen arrazoiengatik eta aurkezten duen dokumentazioarekin."),
    "REP": ("La persona recurrente pide que se reconsidere el acto marcado más abajo por lo que",
            "expone en las alegaciones; si señala una garantía, pide además que se suspenda su cobro.",
            "Errekurtsogileak behean markatutako egintza berraztertzeko eskatzen du alegazioetan",
            "azaltzen duenagatik; berme bat adierazten badu, kobrantza eteteko ere eskatzen du."),
}
SUSPENSION_CAPTION = ("Solicitud de suspensión: garantía ofrecida",
                      "Eteteko eskaera: eskainitako bermea")

# The lists: id, detail counter, sheets counter, top, lines on the form page, annex page
# suffix, lines per annex sheet, Spanish and Basque captions.
LISTS = [
    ("ALEGACIONES", 30, 31, 7100, 20, "AA", 68, "Alegaciones", "Alegazioak"),
    ("DOCUMENTACION", 32, 33, 12000, 12, "AD", 68, "Documentación que se aporta", "Aurkezten den dokumentazioa"),
]
SHEETS_CAPTION = ("Hojas de anexo", "Eranskin-orriak")
ANNEX_TOP = 2300


def q(s):
    return "'" + s.replace("'", "''") + "'"


def box(x, y, chars, caption):
    w = chars * CHAR_W + 48
    if chars == 1:
        # A mark box: its caption beside it.
        return [f'<rect x="{x - 24}" y="{y - 30}" width="{w}" height="230" fill="none" stroke="#000000" stroke-width="12"/>',
                f'<text x="{x + w + 40}" y="{y + 150}" font-size="130">{caption}</text>']
    return [f'<rect x="{x - 24}" y="{y - 30}" width="{w}" height="230" fill="none" stroke="#000000" stroke-width="12"/>',
            f'<text x="{x - 24}" y="{y - 60}" font-size="130" fill="{GREY}">{caption}</text>']


def wording(code, idx):
    lines = WORDING[code][idx * 2:idx * 2 + 2]
    return [f'<text x="700" y="{1750 + i * 220}" font-size="150">{line}</text>' for i, line in enumerate(lines)]


def svg(title, subtitle, body):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           f'<svg xmlns="http://www.w3.org/2000/svg" width="210mm" height="297mm" viewBox="0 0 {PAGE_W} {PAGE_H}">',
           f'<rect x="0" y="0" width="{PAGE_W}" height="{PAGE_H}" fill="#ffffff"/>',
           '<g font-family="Liberation Sans" fill="#000000">',
           f'<text x="700" y="900" font-size="320" font-weight="bold">{AUTHORITY}</text>',
           f'<text x="{PAGE_W - 700}" y="900" font-size="300" font-weight="bold" text-anchor="end">{title}</text>',
           f'<text x="700" y="1300" font-size="200">{subtitle}</text>',
           f'<line x1="700" y1="1450" x2="{PAGE_W - 700}" y2="1450" stroke="#000000" stroke-width="20"/>']
    return "\n".join(out + body + ["</g>", "</svg>", ""])


def list_area(top, lines, caption, lang):
    h = lines * LINE_STEP + 60
    return [f'<text x="{LEFT - 24}" y="{top - 60}" font-size="150" font-weight="bold">{caption}</text>',
            f'<rect x="{LEFT - 24}" y="{top - 30}" width="{TEXT_WIDTH * CHAR_W + 48}" height="{h}" fill="none" stroke="{GREY}" stroke-width="10"/>']


def write(name, text):
    with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def main():
    docs, pages, lists, fields = [], [], [], []
    order = 0
    for code, cas, eus in DOCUMENTS:
        docs.append(f"INSERT INTO MI_DEFIMP_DOCUMENTOS VALUES ({q(code)}, {q(cas)}, {q(eus)}, '');")
        own = FIELDS + FIELDS_ADDRESS + {"REQ": FIELDS_REQ, "REP": FIELDS_REP}.get(code, [])
        for lang, idx in (("CAS", 0), ("EUS", 1)):
            body = wording(code, idx)
            if code == "REP":
                body.append(f'<text x="{LEFT - 24}" y="{15100 - 260}" font-size="150" '
                            f'font-weight="bold">{SUSPENSION_CAPTION[idx]}</text>')
            for c, x, y, n, lc, le, _ in own:
                body += box(x, y, n, (lc, le)[idx])
            for lid, det, tot, top, lines, _, _, lc, le in LISTS:
                body += list_area(top, lines, (lc, le)[idx], lang)
                sx = LEFT + (TEXT_WIDTH - 3) * CHAR_W
                body += box(sx, top + lines * LINE_STEP + 200, 3, SHEETS_CAPTION[idx])
            write(f"pages/{code}_{lang}.SVG", svg((cas, eus)[idx], AUTHORITY, body))
        order += 10
        pages.append(f"INSERT INTO MI_DEFIMP_PAGINAS VALUES ({q(code)}, {q(code + '1')}, '', '1', {q(cas)}, {q(eus)}, "
                     f"{q(code + '_CAS.SVG')}, {q(code + '_EUS.SVG')}, 'V', 'N', '', 'N', '', {order});")
        for c, x, y, n, _, _, vital in own:
            fields.append(f"INSERT INTO MI_DEFIMP_CAMPOS VALUES ({q(code)}, {q(code + '1')}, {c}, {x}, {y}, {n}, "
                          f"'T', 'I', {q(vital)}, 'N', '', '', '', '');")
        for lid, det, tot, top, lines, suffix, adi, lc, le in LISTS:
            annex = code + suffix
            order += 10
            pages.append(f"INSERT INTO MI_DEFIMP_PAGINAS VALUES ({q(code)}, {q(annex)}, '', '2', "
                         f"{q('Anexo: ' + lc)}, {q('Eranskina: ' + le)}, {q('ANEXO_' + suffix + '_CAS.SVG')}, "
                         f"{q('ANEXO_' + suffix + '_EUS.SVG')}, 'V', 'S', '', 'N', '', {order});")
            lists.append(f"INSERT INTO MI_DEFIMP_LISTAS VALUES ({q(code)}, {q(code + '1')}, {q(lid)}, 0, {lines}, "
                         f"{LINE_STEP}, 'F', {q(annex)}, {LEFT}, {ANNEX_TOP}, {adi}, 0, 0, 'SIMPLE', '');")
            fields.append(f"INSERT INTO MI_DEFIMP_CAMPOS VALUES ({q(code)}, {q(code + '1')}, {det}, {LEFT}, {top}, "
                          f"{TEXT_WIDTH}, 'T', 'I', 'N', 'N', '', {q(lid)}, 'N', 'DETALLE');")
            sx = LEFT + (TEXT_WIDTH - 3) * CHAR_W
            fields.append(f"INSERT INTO MI_DEFIMP_CAMPOS VALUES ({q(code)}, {q(code + '1')}, {tot}, {sx}, "
                          f"{top + lines * LINE_STEP + 200}, 3, 'N', 'D', 'N', 'N', '', {q(lid)}, 'N', 'TOTAL');")
    for _, _, _, _, _, suffix, adi, lc, le in LISTS:
        for lang, idx in (("CAS", 0), ("EUS", 1)):
            caption = (lc, le)[idx]
            title = ("Anexo", "Eranskina")[idx]
            write(f"pages/ANEXO_{suffix}_{lang}.SVG",
                  svg(title, caption, list_area(ANNEX_TOP, adi, caption, lang)))

    def table(name, comment, rows):
        with open(os.path.join(TOP, "data/reference", name + ".sql"), encoding="utf-8") as f:
            ref = f.read()
        start = ref.index("CREATE TABLE")
        schema = ref[start:ref.index(");", start) + 2]
        write(name + ".sql", comment + schema + "\n" + "\n".join(rows) + "\n")

    head = "-- Written by tools/attached_pages.py from one layout with the page backgrounds; edit there.\n"
    table("MI_DEFIMP_DOCUMENTOS", "-- The attached documents' printed documents, by print code.\n" + head, docs)
    table("MI_DEFIMP_PAGINAS", "-- Pages of the attached documents: the form page of each kind and the\n"
          "-- annex pages (ANEXO 'S') that continue its allegations and documentation.\n" + head, pages)
    table("MI_DEFIMP_LISTAS", "-- The long texts of the attached documents, printed as lists of lines that\n"
          "-- continue on the annex pages.\n" + head, lists)
    table("MI_DEFIMP_CAMPOS", "-- Print fields of the attached documents: single values at fixed places, the\n"
          "-- lines of the long texts (DETALLE) and the number of annex sheets that follow (TOTAL).\n" + head, fields)


if __name__ == "__main__":
    main()

"""End-to-end check of `reservium-cli drawing` for one kind and layout of tank.

Usage: drawing_check.py CLI LAYER_COUNTS AUDIT WORK KIND LAYOUT

Saves the default project of that kind and layout with position 3 excluded, draws its whole
detailing as DXF, PDF and SVG, and checks the DXF: ezdxf's audit finds no error; the ten layers
are there; one label per included position and none for the excluded one; the schedule's total
weight is the steel total of the project's quantities plus the laps of long bars; dxflib reads
back the same entities per layer as ezdxf. Exits 1 with the reasons on standard error.
"""
import json
import os
import re
import subprocess
import sys

LAYERS = ["Linhas Auxiliares", "Formas", "Armaduras", "Texto das Armaduras", "Texto Geral",
          "Relação de Aço", "Cotas", "Linhas de Corte", "Formato", "PaperSpace"]


def run(*args, **kw):
    return subprocess.run(list(args), capture_output=True, text=True, **kw)


def main():
    cli, counts_tool, audit, work, kind, layout = sys.argv[1:7]
    os.makedirs(work, exist_ok=True)
    problems = []
    project = {"kind": kind, "layout": layout,
               "legend": {"aeESTPROJ": "Caixa de ensaio", "aeESTCLI": "Cliente",
                          "aeESTEND": "Rua das Águas, 10", "aeESTRESP": "Eng. Responsável"},
               "edits": [{"position": 3, "exclude": True}]}
    source = os.path.join(work, "projeto.json")
    with open(source, "w", encoding="utf-8") as f:
        json.dump(project, f, ensure_ascii=False)
    rsv = os.path.join(work, "projeto.rsv")
    r = run(cli, "save", "--regional", "pt-BR", source, rsv)
    if r.returncode != 0:
        sys.exit(f"save falhou: {r.stderr}{r.stdout}")
    calc = json.loads(run(cli, "calc", "--regional", "en-US", "--project", rsv).stdout)
    included = {p["N"] for p in calc["positions"] if not p["OUTAS"]}
    excluded = {p["N"] for p in calc["positions"] if p["OUTAS"]}
    steel_total = calc["materialQuantities"][3][0]

    dxf = os.path.join(work, "projeto.dxf")
    for out in (dxf, os.path.join(work, "projeto.pdf"), os.path.join(work, "projeto.svg")):
        r = run(cli, "drawing", "--regional", "en-US", "--sheet", "A1", "--scale", "50", rsv, out)
        if r.returncode != 0 or not os.path.getsize(out):
            problems.append(f"drawing {out}: {r.returncode} {r.stderr}")
    r = run(sys.executable, audit, dxf)
    if r.returncode != 0:
        problems.append(f"auditoria: {r.stderr}")
    drawing = json.loads(r.stdout)

    missing = [l for l in LAYERS if l not in drawing["layers"]]
    if missing:
        problems.append(f"layers em falta: {missing}")

    labels = drawing["texts_by_layer"].get("Texto das Armaduras", [])
    label = re.compile(r"^N(\d+) \d+ ø\S+ c/\S+ C=\d+$")
    seen = {}
    for t in labels:
        m = label.match(t)
        if not m:
            problems.append(f"rótulo fora da forma: {t!r}")
            continue
        seen[m.group(1)] = seen.get(m.group(1), 0) + 1
    for n in sorted(included, key=int):
        if seen.get(n, 0) != 1:
            problems.append(f"N{n}: {seen.get(n, 0)} rótulos, esperado 1")
    for n in excluded:
        if n in seen:
            problems.append(f"N{n} excluída, mas rotulada")

    schedule = drawing["texts_by_layer"].get("Relação de Aço", [])
    # The summary is drawn column by column: its steels after the head "AÇO", its weights after
    # "PESO (kg)". The laps of long bars ("TRASPASSES") are weighed on rows of their own.
    laps = 0.0
    if "AÇO" in schedule and "PESO (kg)" in schedule:
        first = schedule.index("AÇO") + 1
        steels = []
        while first + len(steels) < len(schedule) and not schedule[first + len(steels)].startswith("ø"):
            steels.append(schedule[first + len(steels)])
        at = schedule.index("PESO (kg)") + 1
        weights = schedule[at:at + len(steels)]
        laps = sum(float(w) for s, w in zip(steels, weights) if s == "TRASPASSES")
    else:
        problems.append("o quadro não tem o resumo do aço")
    if len(schedule) < 2 or schedule[-2] != "PESO TOTAL (kg)":
        problems.append("o quadro não termina pelo peso total")
    elif abs(float(schedule[-1]) - steel_total - laps) > 0.005 * 3 + 1e-9:
        problems.append(f"peso total {schedule[-1]} kg, consumo {steel_total} kg + traspasses {laps} kg")

    r = run(counts_tool, dxf)
    if r.returncode != 0:
        problems.append(f"dxflib: {r.stderr}")
    dxflib = {}
    for line in r.stdout.splitlines():
        count, layer = line.split(" ", 1)
        dxflib[layer] = int(count)
    if dxflib != drawing["counts"]:
        problems.append(f"entidades por layer: dxflib {dxflib}, ezdxf {drawing['counts']}")

    # The DXF measures as built: views in centimetres at scale 1, units cm, layer weights,
    # text styles naming a font file.
    if drawing["insunits"] != 5:
        problems.append(f"unidades {drawing['insunits']}, esperado 5 (cm)")
    for view in ("PLANTA_DA_TAMPA", "CORTE_A-A"):
        if drawing["insert_scales"].get(view) != [1.0, 1.0]:
            problems.append(f"{view} inserida na escala {drawing['insert_scales'].get(view)}")
    if drawing["weights"].get("Formas") != 50 or drawing["weights"].get("Armaduras") != 35:
        problems.append(f"espessuras das layers: {drawing['weights']}")
    for style, font in drawing["styles"].items():
        if not font.lower().endswith((".ttf", ".otf", ".ttc")):
            problems.append(f"estilo {style} sem arquivo de fonte: {font!r}")

    # Without --sheet/--scale the sheet and scale are chosen, everything on the sheet; the
    # PDF is monochrome, the colour plot is an option.
    chosen = os.path.join(work, "escolhido.pdf")
    r = run(cli, "drawing", "--regional", "pt-BR", rsv, chosen)
    if r.returncode != 0 or "não coube" in r.stderr or "não couberam" in r.stderr:
        problems.append(f"folha escolhida: {r.returncode} {r.stderr}")
    text = run("pdftotext", "-layout", chosen, "-").stdout
    for wanted in ("FOLHA: 1/1", "Medidas em cm", "RESUMO DO AÇO", "Rua das Águas, 10"):
        if wanted not in text:
            problems.append(f"PDF sem {wanted!r}")
    colour = os.path.join(work, "cor.pdf")
    run(cli, "drawing", "--regional", "pt-BR", "--plot", "cor", rsv, colour)
    for pdf, coloured in ((chosen, False), (colour, True)):
        ppm = run("pdftoppm", "-r", "30", "-singlefile", pdf, os.path.join(work, "plot"))
        with open(os.path.join(work, "plot.ppm"), "rb") as f:
            data = f.read()
        # P6 header: magic, width, height, maxval, then RGB bytes.
        parts = data.split(b"\n", 3)
        pixels = parts[3]
        found = any(max(pixels[i:i + 3]) - min(pixels[i:i + 3]) > 40
                    for i in range(0, len(pixels) - 2, 3))
        if found != coloured:
            problems.append(f"{os.path.basename(pdf)}: cor {'ausente' if coloured else 'presente'}")

    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

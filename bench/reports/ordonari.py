#!/usr/bin/env python3
"""The ratios of RaportOrdonat and Anexa7Ordonata (bench_ordonari.cpp) to the
order of entry of the same report in the same run, from the JSON of one or
more runs (--benchmark_out), as the table of bench/README.md:

    python3 bench/reports/ordonari.py run1.json run2.json run3.json

Prints, per report and filter, the order of entry's CPU ms in each run and
the median ratio of each pair of the combos over the runs; then every single
ratio above the limit (1.5 unless --limita says otherwise) and the largest
ones. With --baza cinci a pair is divided by the median of the five pairs
0/0 to 0/4 of its run instead, which all run the order of entry's
statement, so that one slow measure of 0/0 moves no ratio."""

import argparse
import json
import re
import statistics

TIPURI = [
    "Toate cererile", "In plata", "Suspendate", "Incetate", "Respinse",
    "Lista copii care implinesc 18 ani", "Lista copii care au adeverinte de scolarizare",
    "Lista copii care nu au adeverinte de scolarizare", "Lista copii care implinesc 7 ani in anul curent",
    "Anexa 3 - Plati noi + repuneri", "Anexa 3 - Noi", "Anexa 3 - Repuneri", "Anexa 4 - Modificari/Incetari",
    "Anexa 4 - Suspendari", "Anexa 4 - Modificari/Incetari/Susp/Reluari", "Cereri - 6 luni",
    "Lista acte care expira in luna curenta", "Lista copii", "Lista adulti", "Lista toti beneficiarii",
    "Borderou beneficiari", "Lista membrii",
]
FILTRE = ["", "Complementare", "Monoparentale", "Titular + membrii", "6 luni",
          "Complementare, Titular + membrii", "Monoparentale, Titular + membrii"]
# The combos' items, short.
ORDINI = ["Intr", "NrC", "Nume", "Str", "Nr"]

TIPAR = re.compile(r"^(?:RaportOrdonat/tip:(\d+)|Anexa7Ordonata)/ord0:(\d+)/ord1:(\d+)(?:/filtru:(\d+))?")


def citeste(fisier):
    """{(report, filter): {(ord0, ord1): (cpu ms, rows)}} of one run."""
    cazuri = {}
    for b in json.load(open(fisier))["benchmarks"]:
        m = TIPAR.match(b["name"])
        if not m or b.get("error_occurred"):
            continue
        raport = TIPURI[int(m[1])] if m[1] is not None else "Anexa 7"
        filtru = FILTRE[int(m[4] or 0)]
        cazuri.setdefault((raport, filtru), {})[(int(m[2]), int(m[3]))] = (b["cpu_time"], b.get("randuri", 0))
    return cazuri


def main():
    a = argparse.ArgumentParser()
    a.add_argument("rulari", nargs="+")
    a.add_argument("--limita", type=float, default=1.5)
    a.add_argument("--cele-mai-mari", type=int, default=10)
    a.add_argument("--baza", choices=["0/0", "cinci"], default="0/0")
    args = a.parse_args()
    rulari = [citeste(f) for f in args.rulari]
    perechi = [(i, j) for i in range(4) for j in range(5) if (i, j) != (0, 0)]

    def baza(cazuri):
        if args.baza == "cinci":
            return statistics.median(cazuri[(0, j)][0] for j in range(5) if (0, j) in cazuri)
        return cazuri[(0, 0)][0]

    print("| report (rows) | order of entry, CPU ms | "
          + " | ".join(f"{ORDINI[i]}, {ORDINI[j]}" for i, j in perechi) + " |")
    print("|---|---|" + "---|" * len(perechi))
    singure = []
    peste = []
    for caz in rulari[0]:
        intrare = [r[caz][(0, 0)] for r in rulari if caz in r and (0, 0) in r[caz]]
        if not intrare:
            continue
        raport, filtru = caz
        nume = raport + (", " + filtru if filtru else "") + f" ({int(intrare[0][1]):,})"
        celule = []
        for p in perechi:
            rapoarte = []
            for r in rulari:
                if caz in r and p in r[caz] and (0, 0) in r[caz]:
                    q = r[caz][p][0] / baza(r[caz])
                    rapoarte.append(q)
                    singure.append((q, nume, p))
            if not rapoarte:
                celule.append("")
                continue
            mediana = statistics.median(rapoarte)
            if mediana > args.limita:
                peste.append((mediana, nume, p))
            celule.append(f"**{mediana:.2f}**" if mediana > args.limita else f"{mediana:.2f}")
        ms = " / ".join(f"{t:.3g}" for t, _ in intrare)
        print(f"| {nume} | {ms} | " + " | ".join(celule) + " |")
    print()
    print(f"{len(singure)} single ratios in {len(rulari)} runs; medians above {args.limita}: "
          + (", ".join(f"{n} by {ORDINI[p[0]]}, {ORDINI[p[1]]} ({q:.2f})" for q, n, p in peste) or "none"))
    mari = sorted(singure, reverse=True)
    print(f"single ratios above {args.limita}: {sum(1 for q, _, _ in singure if q > args.limita)}")
    for q, n, p in mari[:args.cele_mai_mari]:
        print(f"  {q:.2f}  {n}  {ORDINI[p[0]]}, {ORDINI[p[1]]}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The speed goals and their references, run by scripts/bench and printed as one table.

Each goal names a benchmark program in bench/, the measured benchmark and, where one exists, the
reference measured in the same run (a peer encoder, a bare QPainter loop, a null canvas, the
network's floor); where there is a reference, the goal is a ratio to it, which a busy or slow
machine changes far less than a time:
  faster  the reference's time divided by ours is at least the goal
  within  our time divided by the reference's is at most the goal
  at_most our time is at most the goal, in milliseconds (only where no reference exists)
  counter_at_most  a counter the benchmark reports ("BM_X:name") is at most the goal
  report  the reference's time divided by ours is shown, with no goal (the row must run)

Each program runs once, its measured and reference benchmarks' repetitions interleaved in a
random order, so that a change of the machine's load while it runs falls on both sides of a
ratio alike.

Every row must run: a benchmark that stops with an error, or a program that fails, leaves its
rows "not run", which counts as a missed goal. The script exits non-zero when a goal is missed.
"""
import json
import os
import re
import subprocess
import sys

GOALS = [
    # work, program, measured, reference, kind, goal
    ("PDF417, 500 characters, automatic level", "barcode_peers", "BM_PDF417_500_Ours",
     "BM_PDF417_500_Zint", "faster", 1.5),
    ("Code 128, 20 characters", "barcode_peers", "BM_Code128_Ours", "BM_Code128_Zint",
     "faster", 1.5),
    ("EAN-13", "barcode_peers", "BM_EAN13_Ours", "BM_EAN13_Zint", "faster", 1.5),
    ("symbols into a QImage", "render_symbols", "BM_SymbolsImage", "BM_BareQPainter",
     "within", 1.3),
    ("texts through the screen face", "canvas", "BM_TextsFace", "BM_TextsBare", "within", 1.2),
    ("code sheet to one PDF page", "code_render", "BM_SheetPdfPage", None, "at_most", 10.0),
    # Against the same tiles fetched at once and left as they came: the rounds the connections
    # per host allow, at the tile server's latency.
    ("35 map tiles composed", "map_compose", "BM_ComposeMap", "BM_AllTilesAtOnce", "within",
     1.25),
    ("typing one character in the rich-text editor", "richtext_edit", "BM_TypeOneCharacter",
     None, "at_most", 16.0),
    # The editor, a whole frame of 10,000 items, each row one time divided by another of the same
    # run: drawn in one pass against the same primitives replayed by QPainter alone, both on one
    # thread; QGraphicsView (one thread, the only one it has) against the frame drawn on every
    # core (a quiet machine's goal); the frame on every core against the one pass with three busy
    # threads per core beside both; and, with no goal, QGraphicsView against the one pass. Then
    # a frame in which only the overlays move over the kept item layer, one pointer move while a
    # line is drawn with every snap searched in vain, and the inspector's paint of 200 rows.
    ("editor: whole frame, 10,000 items, editor one thread ÷ bare replay one thread",
     "editor_paint", "BM_WholeFrame/10000/1", "BM_BareQPainter/10000/1", "within", 1.05),
    ("editor: whole frame, 10,000 items, QGraphicsView one thread ÷ editor all cores "
     "(a quiet machine)", "editor_paint", "BM_WholeFrame/10000/0", "BM_GraphicsView/10000",
     "faster", 4.0),
    ("editor: whole frame, 10,000 items, three busy threads per core beside it, editor all "
     "cores ÷ editor one thread", "editor_paint", "BM_WholeFrameBesideBusyThreads/10000/0",
     "BM_WholeFrameBesideBusyThreads/10000/1", "within", 1.0),
    ("editor: whole frame, 10,000 items, QGraphicsView one thread ÷ editor one thread",
     "editor_paint", "BM_WholeFrame/10000/1", "BM_GraphicsView/10000", "report", None),
    ("editor: overlay frame, 10,000 items", "editor_paint", "BM_OverlayFrame/10000", None,
     "at_most", 7.0),
    ("editor: pointer move while drawing a line", "editor_pointer",
     "BM_MoveWhileDrawingALine/1", None, "at_most", 0.5),
    ("inspector: paint of 200 rows", "inspector", "BM_FullPaintOf200Rows", None, "at_most",
     25.0),
    # The recording faces against a canvas that records nothing: what recording adds to the
    # items' own work.
    ("recording face, shapes", "render_shapes", "BM_ItemsRecording", "BM_ItemsNullCanvas",
     "within", 1.5),
    ("recording face, lines", "render_lines", "BM_ItemsRecording", "BM_ItemsNullCanvas",
     "within", 1.5),
    ("recording face, diagram", "render_diagram", "BM_DiagramRecording", "BM_DiagramNullCanvas",
     "within", 1.5),
    ("1,000 texts into a QImage", "render_text", "BM_TextsImage", "BM_TextsDrawText", "within",
     1.2),
    ("10,000 labels from CSV to PDF", "print_merge", "BM_PrintMergeCsv/10000",
     "BM_BareQtPdf/10000", "within", 1.5),
    ("10,000 labels from JSON to PDF", "print_merge", "BM_PrintMergeJson/10000",
     "BM_BareQtPdf/10000", "within", 1.5),
    ("10,000 labels from SQLite to PDF", "print_merge", "BM_PrintMergeSqlite/10000",
     "BM_BareQtPdf/10000", "within", 1.5),
    # Labels x bound items made before a page is drawn would make the bound page many times
    # the unbound one; made for the labels drawn, a page costs what it shows. One run each.
    ("page 1 of the 240 x 240 sheet, bound items ÷ the same sheet with its items unbound",
     "sheet_cost", "BM_LargestSheetBound", "BM_LargestSheetUnbound", "within", 1.5),
    # The whole first page of that sheet (57,600 labels) through the demo program: as PDF it
    # is weighed before it is drawn and refused, its drawing past the 512 MiB a page may hold; as
    # PNG it is drawn. Each within the program's stated memory, 1.2 GB; a cancel of a large PDF
    # page drops it (SIGTERM once a tenth of its 5,280 labels is drawn, until the program has
    # ended); the last of 89,478,486 pages of a run over 1,000 records with copies costs what
    # its first page does.
    ("the whole page of the 240 x 240 sheet as PDF: refused by the page bound", "sheet_cost",
     "BM_FullPagePdf", None, "at_most", 2000.0),
    ("the whole page of the 240 x 240 sheet as PDF: peak memory (MB)", "sheet_cost",
     "BM_FullPagePdf:peak_mb", None, "counter_at_most", 1229.0),
    ("the whole page of the 240 x 240 sheet as PNG", "sheet_cost", "BM_FullPagePng", None,
     "at_most", 60000.0),
    ("the whole page of the 240 x 240 sheet as PNG: peak memory (MB)", "sheet_cost",
     "BM_FullPagePng:peak_mb", None, "counter_at_most", 1229.0),
    ("SIGTERM during a PDF page of 5,280 labels until the program has ended", "sheet_cost",
     "BM_CancelPdfPage", None, "at_most", 1000.0),
    ("the last page of a 2^31 - 1 label run with copies ÷ its first page", "sheet_cost",
     "BM_LongRunLastPage", "BM_LongRunFirstPage", "within", 1.25),
    ("designer: open the sample and show page 1 of the merged preview", "designer_sample",
     "BM_OpenSampleAndShowPageOne", None, "at_most", 300.0),
    ("designer: the next page of the merged preview", "designer_sample", "BM_NextPage", None,
     "at_most", 50.0),
    ("peak memory of a job, 50,000 / 1,000 labels (worst of CSV, JSON, SQLite)", "print_merge",
     "BM_PeakRss:worst ratio", None, "counter_at_most", 1.2),
    ("MCP ping p99 beside 200 slow heads and a 4 MB load_diagram", "mcp_tools",
     "BM_PingBesideSlowHeadsAndALoad", None, "at_most", 100.0),
    ("MCP ping p99 beside 64 clients sending 8 MB bodies", "mcp_tools",
     "BM_PingBeside64LargeBodies", None, "at_most", 100.0),
    ("MCP ping p99 beside a 50,000-task Gantt chart", "mcp_tools", "BM_PingBesideAGantt50k",
     None, "at_most", 100.0),
    ("MCP load_drawing of 20,000 items: the step on the UI thread", "mcp_tools",
     "BM_LoadDrawing20kApply", None, "at_most", 100.0),
    ("MCP longest wait of another client's call beside a 20,000-item load_drawing", "mcp_tools",
     "BM_CallBesideALoadDrawing20k", None, "at_most", 100.0),
    # At least half the rate of the bare HTTP library answering a fixed reply, measured in the
    # same run: real tools through the UI thread, and a no-op answered on the worker.
    ("MCP tools/call list_items through the UI thread, 8 clients, against the bare floor",
     "mcp_server", "BM_ListItems8Clients", "BM_BareFloor8Clients", "within", 2.0),
    ("MCP tools/call add_rectangle through the UI thread, 8 clients, against the bare floor",
     "mcp_server", "BM_AddRectangle8Clients", "BM_BareFloor8Clients", "within", 2.0),
    # The no-op answered on the worker at least at the floor's rate.
    ("MCP tools/call of a no-op on the worker, 8 clients, against the bare floor", "mcp_server",
     "BM_ToolCall8Clients", "BM_BareFloor8Clients", "within", 1.0),
    # A bystander's calls through the UI thread beside each kind of hostile peer.
    ("MCP list_items p99 beside endless short header lines, 4 addresses", "mcp_server",
     "BM_BystanderBesideHostilePeers/0", None, "at_most", 100.0),
    ("MCP list_items p99 beside 5 x 210 slow heads", "mcp_server",
     "BM_BystanderBesideHostilePeers/1", None, "at_most", 100.0),
    ("MCP list_items p99 beside 249 addresses x 4 slow heads", "mcp_server",
     "BM_BystanderBesideHostilePeers/2", None, "at_most", 100.0),
    ("MCP list_items p99 beside up to 20,000 idle connections", "mcp_server",
     "BM_BystanderBesideHostilePeers/3", None, "at_most", 100.0),
    ("MCP list_items p99 beside chunk-size lines without end", "mcp_server",
     "BM_BystanderBesideHostilePeers/4", None, "at_most", 100.0),
    ("MCP list_items p99 beside 16 slow large bodies from 16 addresses", "mcp_server",
     "BM_BystanderBesideHostilePeers/5", None, "at_most", 100.0),
    ("MCP list_items p99 beside 1,000 bodies at 1,100 B/s from 5 addresses", "mcp_server",
     "BM_BystanderBesideHostilePeers/6", None, "at_most", 100.0),
    ("MCP list_items p99 beside malformed framing from 249 addresses", "mcp_server",
     "BM_BystanderBesideHostilePeers/7", None, "at_most", 100.0),
    ("MCP heap of an idle kept-alive connection (bytes)", "mcp_server",
     "BM_MemoryPerIdleConnection:bytes_per_connection", None, "counter_at_most", 16384.0),
    # A percentage: the spread of three runs of the same load.
    ("MCP tools/call from 8 clients, spread of three runs (%)", "mcp_server",
     "BM_ToolCall8ClientsSpread:spread_percent", None, "counter_at_most", 20.0),
]

TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}


def programs():
    return sorted({g[1] for g in GOALS})


def check_table():
    """A goal with a reference is a ratio to it; one without compares a time or a counter."""
    ratios = ("faster", "within", "report")
    for work, _program, _measured, reference, kind, _goal in GOALS:
        if kind not in ratios + ("at_most", "counter_at_most"):
            raise SystemExit(f"bench-goals: '{work}' has an unknown kind of goal '{kind}'")
        if (reference is not None) != (kind in ratios):
            raise SystemExit(f"bench-goals: '{work}' must be a ratio to its reference exactly "
                             "when it has one")


def run(folder, program, names, quick, errors):
    pattern = "^(" + "|".join(sorted(n.split(":")[0] for n in names)) + ")(/|$)"
    args = [os.path.join(folder, "bench_" + program), "--benchmark_filter=" + pattern,
            "--benchmark_format=json"]
    if not quick:
        args += ["--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true",
                 "--benchmark_enable_random_interleaving=true"]
    else:
        args += ["--benchmark_min_time=0.05"]
    out = subprocess.run(args, check=True, capture_output=True, text=True).stdout
    times = {}
    failed = set()
    for b in json.loads(out)["benchmarks"]:
        # A counter's goal reads every run's value, the worst one kept; a run that stopped with
        # an error still reports what it measured.
        base = b.get("run_name", b["name"]).split("/")[0]
        for name in names:
            if name.startswith(base + ":") and name.split(":", 1)[1] in b:
                value = float(b[name.split(":", 1)[1]])
                times[name] = max(times.get(name, value), value)
        # A goal names a benchmark with its first argument ("BM_X/10000") or without one
        # ("BM_X"), or with all its arguments ("BM_X/10000/0").
        parts = b.get("run_name", b["name"]).split("/")
        keys = {parts[0], "/".join([parts[0]] + [p for p in parts[1:] if p.isdigit()])}
        if len(parts) > 1 and parts[1].isdigit():
            keys.add(parts[0] + "/" + parts[1])
        # A run that stopped with an error measured no time: its rows are not run, and why is
        # said below the table.
        if b.get("error_occurred"):
            errors.append(f"{b['name']}: {b.get('error_message', 'stopped with an error')}")
            failed |= keys
            continue
        if not quick and b.get("aggregate_name") != "median":
            continue
        for key in keys:
            times[key] = b["real_time"] * TO_MS[b["time_unit"]]
    # A benchmark with one failed run has no sound time, whatever its other runs gave.
    for key in failed:
        times.pop(key, None)
    return times


def shown(ms):
    if ms is None:
        return "—"
    if ms >= 1.0:
        return f"{ms:,.1f} ms"
    if ms >= 1e-3:
        return f"{ms * 1e3:,.1f} µs"
    return f"{ms * 1e6:,.0f} ns"


def main():
    if "--programs" in sys.argv:
        print(" ".join(programs()))
        return 0
    check_table()
    folder = sys.argv[sys.argv.index("--run") + 1]
    quick = "--quick" in sys.argv
    load = open("/proc/loadavg").read().split()[:3]
    results = {}
    errors = []
    for program in programs():
        names = {g[2] for g in GOALS if g[1] == program} | {
            g[3] for g in GOALS if g[1] == program and g[3]}
        try:
            results[program] = run(folder, program, names, quick, errors)
        except (subprocess.CalledProcessError, OSError, ValueError) as e:
            errors.append(f"bench_{program} failed: {e}")
            results[program] = {}
    print(f"Load average {' '.join(load)}, {os.cpu_count()} cores; median of 3 runs "
          "(wall time)." if not quick else f"Load average {' '.join(load)}; quick runs.")
    print()
    print("| work | measured | reference | ratio | goal | met |")
    print("|---|---|---|---|---|---|")
    missed = 0
    goals = 0
    unrun = 0
    for work, program, measured, reference, kind, goal in GOALS:
        ours = results[program].get(measured)
        ref = results[program].get(reference) if reference else None
        ratio, goal_text, met = "—", "", None
        if kind == "faster":
            goal_text = f"≥ {goal}× faster"
            if ours and ref:
                ratio = f"{ref / ours:.2f}× faster"
                met = ref / ours >= goal
        elif kind == "within":
            goal_text = f"≤ {goal}× the reference"
            if ours and ref:
                ratio = f"{ours / ref:.2f}×"
                met = ours / ref <= goal
        elif kind == "report":
            if ours and ref:
                ratio = f"{ref / ours:.2f}× faster"
        elif kind == "counter_at_most":
            goal_text = f"≤ {goal}"
            if ours is not None:
                ratio = f"{ours:.2f}"
                met = ours <= goal
            ours = None
        else:
            goal_text = f"≤ {shown(goal)}"
            if ours is not None:
                met = ours <= goal
            if ours and ref:
                ratio = f"{ours / ref:.2f}×"
        if kind == "report":
            # No goal: only a row that did not run counts against the table.
            ran = ours is not None and ref is not None
            unrun += not ran
            mark = "no goal" if ran else "not run"
            print(f"| {work} | {shown(ours)} | {shown(ref)} | {ratio} | — | {mark} |")
            continue
        goals += 1
        missed += met is not True
        mark = {True: "yes", False: "no", None: "not run"}[met]
        print(f"| {work} | {shown(ours)} | {shown(ref)} | {ratio} | {goal_text} | {mark} |")
    print()
    print(f"{goals - missed} of {goals} goals met." +
          (f" {unrun} row(s) without a goal not run." if unrun else ""))
    if errors:
        print()
        print("Stopped with an error:")
        for error in errors:
            print(f"- {error}")
    return 1 if missed or unrun else 0


if __name__ == "__main__":
    sys.exit(main())

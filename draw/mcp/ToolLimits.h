#pragma once

// The sizes the default MCP tools are held to, so that one call keeps the user-interface thread
// for no longer than a tenth of a second, and the deadlines of the tools that wait.

#include <cstddef>
#include <cstdint>

namespace kvt {

// The most points one call may give a polyline, polygon or Bezier. Tool calls run one at a
// time on the user-interface thread: a longer list would hold every other client's call (and
// the user's window) for longer than a tenth of a second, so it is refused whole.
inline constexpr size_t MCPMaxToolPoints = 32768;

// The most nodes and links (participants and messages in a sequence diagram) load_diagram
// draws in one call. The text is read off the user-interface thread, but the drawing is made
// on it: a larger diagram would hold every other client's call for longer than 100 ms.
inline constexpr size_t MCPMaxDiagramElements = 3000;
// The most tasks load_gantt and load_diagram lay out in one Gantt chart, for the same reason:
// the text is read on the HTTP worker, each task becomes an item on the user-interface thread.
inline constexpr size_t MCPMaxGanttTasks = 3000;

// The longest text one argument may carry, in characters: diagram and chart source ("code")
// up to MCPMaxCodeChars, every other text up to MCPMaxTextChars. Longer ones are refused
// before the tool runs, so that a text neither holds the user-interface thread nor grows the
// document's memory with every call.
inline constexpr size_t MCPMaxCodeChars = 1000000;
inline constexpr size_t MCPMaxTextChars = 65536;

// The most items export_svg writes in one call: the SVG text is made from the document on the
// user-interface thread, at some 20 µs an item, and a larger drawing would hold every other
// client's call for longer than 100 ms.
inline constexpr int32_t MCPMaxSvgItems = 4000;

// The AI symbol tool: the most symbols a reply may describe (and an agent may ask for), the
// most drawing commands one symbol may have, and the time the whole call may take with its
// tries, after which it fails.
inline constexpr int32_t MCPMaxAISymbols = 200;
inline constexpr int32_t MCPMaxAISymbolCommands = 5000;
inline constexpr int MCPAICallDeadlineMs = 120000;
// How long set_map_background waits for the map to be composed (its tiles come in at once,
// each within the composer's tile time-out) before it answers that it was not.
inline constexpr int MCPMapCompositionDeadlineMs = 60000;

// The largest magnitude of a number argument (and of a point list's values): a million of
// any unit keeps every sum and difference of coordinates inside the document's 64-bit values.
inline constexpr double MCPMaxToolNumber = 1e6;

} // namespace kvt

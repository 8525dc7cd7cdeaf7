#pragma once

// The editor's tools, one entry each (DrawingTool.h). The editing engine, the current-action
// tracker, the editor and the examples' tool menus read a tool from its entry and switch over
// no action. The built-in entries are listed once (DrawingTools.cpp), checked at compile time
// to hold one entry per action, in the order the menus show them; an entry registered at run
// time (TVLRDrawingToolEntry, as the tests do) is chosen, drawn and listed like a built-in one.

#include "core/editing/DrawingTool.h"
#include "core/editing/ToolPresses.h"

#include <QString>
#include <vector>

namespace kvt {

// The entry of an action; nullptr for a value no entry has.
const TVLRDrawingTool* DrawingTool(TKVTEdAction aAction);

// Hands the tools' steps to the current-action tracker (TAct). Whoever installs the editing
// (the document's editing engine, the editor object) does so; a test of the tracker alone
// calls it first.
void UseDrawingTools();

// The tools of the menus, group by group in the list's order (a tool registered at run time
// after the built-in ones of its group); the entries stay until one is added or ended.
std::vector<const TVLRDrawingTool*> MenuTools();
// A group's name for the menu's object name ("Shapes") and its title with its mnemonic
// ("&Shapes").
QString ToolGroupName(TVLRToolGroup aGroup);
QString ToolGroupTitle(TVLRToolGroup aGroup);
// A tool's name in the menus (the catalogue's text, with its variant) and on a toolbar's
// button (without the verb every tool's name starts with, cut to its words).
QString ToolCaption(const TVLRDrawingTool& aTool);
QString ToolButtonText(const TVLRDrawingTool& aTool);

// An entry added to the tools for the life of this object: its action (a value after
// kLastEdAction) is then chosen, pressed and shown like a built-in one. Made and ended on the
// main thread while its action is not the current one. Throws Exception when an entry already
// has its action or it has no name.
class TVLRDrawingToolEntry {
public:
    explicit TVLRDrawingToolEntry(const TVLRDrawingTool& aTool);
    ~TVLRDrawingToolEntry();
    TVLRDrawingToolEntry(const TVLRDrawingToolEntry&) = delete;
    TVLRDrawingToolEntry& operator=(const TVLRDrawingToolEntry&) = delete;

private:
    TKVTEdAction fAction;
};

} // namespace kvt

#pragma once

// What every default MCP tool shares, one file per concern:
// - ToolLimits.h: the sizes the tools are held to and the deadlines of those that wait;
// - ToolArguments.h: the argument readers and their refusal;
// - ToolSchema.h: the schema builders and the check of a call's arguments against its schema;
// - ToolColors.h: the colour parser and writer;
// - ToolResults.h: the result makers and the number format of replies;
// - ToolItemLookup.h: the item an argument names;
// - ToolNames.h: the name tables between the tools' words and the enumerations;
// - ToolSettings.h and ToolPaths.h: the file-access settings and the path rules of every file
//   tool;
// - AISymbolText.h: the text routines of the AI symbol tool.

#include "draw/mcp/AISymbolText.h"
#include "draw/mcp/ToolArguments.h"
#include "draw/mcp/ToolColors.h"
#include "draw/mcp/ToolItemLookup.h"
#include "draw/mcp/ToolLimits.h"
#include "draw/mcp/ToolNames.h"
#include "draw/mcp/ToolPaths.h"
#include "draw/mcp/ToolResults.h"
#include "draw/mcp/ToolSchema.h"
#include "draw/mcp/ToolSettings.h"

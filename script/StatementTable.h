#pragma once

#include <string>
#include <vector>

#include "script/ScriptStatements.h"

// Which statement each keyword of the script is. The step types' keywords
// come from the step-type table (model/StepTypes.h), with a handler here for
// each; then come the mode lines and the statements accepted and skipped.

// The mode lines each sheet opens with, written by the writer and read here.
inline constexpr char KeywordSetPtMode[] = "SetPtMode";
inline constexpr char KeywordSetLnMode[] = "SetLnMode";
inline constexpr char KeywordSetBgMode[] = "SetBgMode";
inline constexpr char KeywordSetPointTextColor[] = "SetPointTextColor";
inline constexpr char KeywordWindowSize[] = "WindowSize";

// The syntax error of a statement that has none of its own; one %d.
inline constexpr char ScriptSyntaxError[] = "line %d : syntax error";

struct StatementKind {
    const char* keyword;
    int type;                  // the step type the statement makes; 0 when it makes none
    StatementHandler handler;  // null: the statement is accepted and does nothing
    const char* error;         // its syntax error; one %d for the statement number
    bool effect;               // its effect options are read after the handler
};

// The statement of keyword (case-sensitive); null when the word is no
// keyword of the script.
const StatementKind* FindStatement(const std::string& keyword);

// Every statement of the script, in the keywords' index order: the step
// types' in the order of their table, then the mode lines, then those
// accepted and skipped.
const std::vector<StatementKind>& ScriptStatementKinds();

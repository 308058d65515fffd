#pragma once

#include <string>
#include <vector>

class GConst;

// Cutting the construction script into statements and a statement into its
// parts. Texts are code page 932 bytes; nothing in them is interpreted except
// the punctuation named here, and never the second byte of a double-byte
// character. Each returns 0 on success.

// Cuts the statement that starts at *pos, through its ';'. The script ends at
// its first NUL byte. 1, with statement empty and *pos unchanged, when no
// ';' follows.
int GetALine(std::string& statement, const std::string& script, int* pos);

// Whether the script's bytes from pos to its end (its first NUL byte) hold
// anything but blanks, tabs and line ends: a statement left without its ';'.
bool UnfinishedFrom(const std::string& script, int pos);

// Whether bytes hold not one statement although they hold more than blanks,
// tabs and line ends (a NUL byte included): they are no script, whatever the
// file they came from is called.
bool NoScriptIn(const std::string& bytes);

// Takes the element prefix off the statement (the bytes before its first
// blank); 1 when there is no blank or the prefix is not one of the ten.
int Check_Prefix(std::string& prefix, std::string& statement);

// Removes every blank, CR and LF byte.
void RemoveSpace(std::string& text);

// Takes the element name off the statement (the bytes before its first '=');
// 1 when there is no '=' or a step of the list from first already makes an
// object of that (non-empty) name.
int Get_ElementName(GConst* first, std::string& name, std::string& statement);
// The same cut without the lookup: 1 when there is no '='.
int Cut_ElementName(std::string& name, std::string& statement);

// Takes the keyword off the statement (the bytes before its first '('); 1
// when there is no '(' or the word is no keyword of the script.
int Get_FunctionName(std::string& keyword, std::string& statement);

// Splits what follows the keyword's '(' into arguments: separators are every
// ',' not directly after a backslash, and a ')' directly before ';'. Bytes
// after the last separator belong to no argument.
void Get_Variables(std::vector<std::string>& args, const std::string& statement);

// Whether a statement naming an object name, and every argument naming it,
// reads back as that name: not empty, and no blank, tab, line break, ',',
// '(', ')', ';', '=' or backslash of its own (the second byte of a
// double-byte character is none of them).
bool NameFitsScript(const std::string& name);

#pragma once

#include <string>

#include <wx/dialog.h>

class wxTextCtrl;
class wxWindow;

// Window ids and names of the dialog's fields, for the graph command and tests.
enum { ID_GRAPH_EXPRESSION = 8050, ID_GRAPH_FROM = 8051, ID_GRAPH_TO = 8052 };
extern const char* const GraphExpressionName;
extern const char* const GraphFromName;
extern const char* const GraphToName;

// Asks for a function to draw: a graph f(x), or a parametric pair
// "f(t),g(t)" with the text before the first comma giving x, and the range of
// the variable. OK and Cancel end it with wxID_OK and wxID_CANCEL.
class GraphDialog : public wxDialog {
public:
    explicit GraphDialog(wxWindow* parent);

    wxTextCtrl* expression;
    wxTextCtrl* rangeFrom;
    wxTextCtrl* rangeTo;
};

// What the user typed, as code page 932 texts.
struct GraphInput {
    std::string expression;
    std::string from;
    std::string to;
};

// Shows the dialog through the prompt layer; on OK fills input. Returns the
// end code (wxID_OK or wxID_CANCEL). The dialog is gone on return.
int AskGraphInput(wxWindow* parent, GraphInput& input);

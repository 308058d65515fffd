/*
 * Builds a fixed-size window with a function field and two range fields, runs it modally and hands
 * back the texts as typed. Nothing is parsed or checked here: the caller converts the range, and
 * the canvas parses the expression. The dialog lives inside AskGraphInput, so the texts are copied
 * out before it goes.
 */
#include "commands/GraphDialog.h"

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/Messages.h"

// The extern declarations in the header give these constants external linkage; without them a
// const at file scope would be private to this file.
const char* const GraphExpressionName = "expression";
const char* const GraphFromName = "rangeFrom";
const char* const GraphToName = "rangeTo";

// The controls belong to the dialog, which deletes them with itself. Tab follows the order of
// creation: the expression, OK, Cancel, then the two range fields.
GraphDialog::GraphDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "Input graph", wxPoint(50, 50), wxSize(400, 240), wxDEFAULT_DIALOG_STYLE,
               wxEmptyString) {
    new wxStaticText(this, wxID_ANY, ToWx(GraphDlogInput), wxPoint(10, 10), wxSize(330, 25), wxALIGN_CENTRE);
    expression = new wxTextCtrl(this, ID_GRAPH_EXPRESSION, "x", wxPoint(10, 45), wxSize(350, 25), 0,
                                wxDefaultValidator, GraphExpressionName);
    new wxStaticText(this, wxID_ANY, ToWx(GraphDlogHelp1), wxPoint(10, 80), wxSize(190, 25));
    new wxStaticText(this, wxID_ANY, ToWx(GraphDlogHelp2), wxPoint(10, 110), wxSize(200, 25));
    new wxStaticText(this, wxID_ANY, ToWx(GraphDlogHelp3), wxPoint(10, 140), wxSize(390, 25));
    // The default button: Enter in a field presses it.
    (new wxButton(this, wxID_OK, "OK", wxPoint(10, 170), wxSize(65, 25)))->SetDefault();
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(90, 170), wxSize(65, 25));
    // The range stands on the row of the first help line: "f(x) .. 陽関数 [-5] ~ [5]".
    rangeFrom = new wxTextCtrl(this, ID_GRAPH_FROM, "-5", wxPoint(210, 80), wxSize(50, 25), 0, wxDefaultValidator,
                               GraphFromName);
    rangeTo = new wxTextCtrl(this, ID_GRAPH_TO, "5", wxPoint(300, 80), wxSize(50, 25), 0, wxDefaultValidator,
                             GraphToName);
    new wxStaticText(this, wxID_ANY, "~", wxPoint(278, 80), wxSize(25, 25), wxALIGN_CENTRE);
}

int AskGraphInput(wxWindow* parent, GraphInput& input) {
    GraphDialog dialog(parent);
    int answer = Prompts().RunModal(dialog);
    // After Cancel the caller's input keeps what it held before.
    if (answer == wxID_OK) {
        input.expression = FromWx(dialog.expression->GetValue());
        input.from = FromWx(dialog.rangeFrom->GetValue());
        input.to = FromWx(dialog.rangeTo->GetValue());
    }
    return answer;
}

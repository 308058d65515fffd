#include <cstdio>
#include <string>
#include <vector>

#include "base/Prompt.h"
#include "evaluation/RelationTests.h"
#include "model/MessageFormats.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"

namespace {

const char* const kIncidencyCaption = "Incidency Test";
const char* const kTangencyCaption = "Tangency Test";

// The message is ours; the names are the user's and only ever arguments. A
// message that does not take exactly these names is shown as it stands.
template <class... Names>
std::string formatMessage(const char* message, const Names&... names) {
    if (!FormatTakes(message, std::vector<std::string>(sizeof...(Names), "s"))) return message;
    int n = std::snprintf(nullptr, 0, message, names.c_str()...);
    if (n < 0) return message;
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(&out[0], out.size(), message, names.c_str()...);
    out.resize(static_cast<size_t>(n));
    return out;
}

template <class... Names>
void announce(const char* caption, const char* message, const Names&... names) {
    Prompts().Message(formatMessage(message, names...), caption);
}

template <class T>
bool listed(T* obj, GPoint* p) {
    for (GIncident* r = obj->icHead; r; r = r->next)
        if (r->point == p) return true;
    return false;
}

std::string recordName(GLine* l, int index) {
    GIncident* r = l->icHead;
    for (int i = 0; r && i < index; i++) r = r->next;
    return (r && r->point) ? r->point->name : std::string();
}

// Deletes the new object n with its step when it coincides with an object of
// the list from head; the one kept is shown and returned. EntryWith(n) asks
// of each object what the global test coincide demands first: a pair that
// fails it is passed over here without the call (a global test on no steps
// holds for any pair).
template <class EntryWith, class T>
T* keepCoincident(MyCanvas* c, T* n, T* head, bool (MyCanvas::*coincide)(GConst*, T*, T*),
                  void (MyCanvas::*deleteStep)(GConst**, T*), void (MyCanvas::*deleteObject)(T*)) {
    const bool quick = c->cnHead != nullptr;
    EntryWith entry(n);
    for (T* e = head; e; e = e->next) {
        if (quick && !entry(e)) continue;
        const bool coincides = (c->*coincide)(c->cnHead, e, n);
        // The test puts the construction back as it was; n's part is worked
        // out again all the same.
        entry = EntryWith(n);
        if (!coincides) continue;
        e->invisible = false;
        (c->*deleteStep)(&c->cnHead, n);
        (c->*deleteObject)(n);
        return e;
    }
    return nullptr;
}

}  // namespace

std::string MyCanvas::CircleCentreName(GCircle* c) {
    for (GConst* s = cnHead; s; s = s->next) {
        if (s->COutput != c) continue;
        if (s->Type == CONST_MULTI_CIRCLE && s->PInput1) return s->PInput1->name;
        if (s->Type == CONST_COMPASS && s->PInput3) return s->PInput3->name;
        return std::string();
    }
    return std::string();
}

bool MyCanvas::CheckCoincidency(GPoint* n) {
    coincidentPoint = keepCoincident<relation::PointEntryWith>(this, n, ptHead, &MyCanvas::point_coincide_global,
                                                               &MyCanvas::DeletePtFromCn, &MyCanvas::DeletePoint);
    return coincidentPoint != nullptr;
}

bool MyCanvas::CheckCoincidency(GLine* n) {
    return keepCoincident<relation::LineEntryWith>(this, n, lnHead, &MyCanvas::line_coincide_global,
                                                   &MyCanvas::DeleteLnFromCn, &MyCanvas::DeleteLine) != nullptr;
}

bool MyCanvas::CheckCoincidency(GCircle* n) {
    return keepCoincident<relation::CircleEntryWith>(this, n, ccHead, &MyCanvas::circle_coincide_global,
                                                     &MyCanvas::DeleteCiFromCn, &MyCanvas::DeleteCircle) != nullptr;
}

// Each loop below first asks the global test's entry, at the present
// coordinates, of every object: nearly all fail it, and a global test on no
// steps holds for any pair, so only with steps is that a reason to skip.
void MyCanvas::CheckIncidency(GPoint* p, bool announceIt) {
    const bool quick = cnHead != nullptr;
    relation::OnLineEntryOf onLine(p);
    for (GLine* l = lnHead; l; l = l->next) {
        if (quick && !onLine(l)) continue;
        const bool incident = !listed(l, p) && incident_LP_global(cnHead, l, p);
        onLine = relation::OnLineEntryOf(p);
        if (!incident) continue;
        AssignIncident(l, p, 0);
        ResetLineIcPara(l);
        if (!announceIt) continue;
        if (l->icCount > 2)
            announce(kIncidencyCaption, IncidentMsgPLAB, p->name, recordName(l, 0), recordName(l, 1));
        else
            announce(kIncidencyCaption, IncidentMsgPL, p->name);
    }
    relation::OnCircleEntryOf onCircle(p);
    for (GCircle* c = ccHead; c; c = c->next) {
        if (quick && !onCircle(c)) continue;
        const bool incident = !listed(c, p) && incident_CP_global(cnHead, c, p);
        onCircle = relation::OnCircleEntryOf(p);
        if (!incident) continue;
        AssignIncident(c, p, 0);
        ResetCircleIcPara(c);
        if (announceIt) announce(kIncidencyCaption, IncidentMsgPC, p->name);
    }
}

void MyCanvas::CheckIncidency(GLine* l, bool announceIt) {
    const bool quick = cnHead != nullptr;
    relation::OnLineEntryWith onLine(l);
    for (GPoint* p = ptHead; p; p = p->next) {
        if (quick && !onLine(p)) continue;
        const bool incident = !listed(l, p) && incident_LP_global(cnHead, l, p);
        onLine = relation::OnLineEntryWith(l);
        if (!incident) continue;
        AssignIncident(l, p, 0);
        ResetLineIcPara(l);
        if (announceIt) announce(kIncidencyCaption, IncidentMsg, p->name);
    }
    for (GCircle* c = ccHead; c; c = c->next) {
        if (quick && !relation::TouchesLineEntry(c, l)) continue;
        if (!tangent_CL_global(cnHead, c, l) || !announceIt) continue;
        if (l->icCount >= 2)
            announce(kTangencyCaption, TangentMsgLCAB, recordName(l, 0), recordName(l, 1), CircleCentreName(c));
        else
            announce(kTangencyCaption, TangentMsgLC, CircleCentreName(c));
    }
}

void MyCanvas::CheckIncidency(GCircle* c, bool announceIt) {
    const bool quick = cnHead != nullptr;
    relation::OnCircleEntryWith onCircle(c);
    for (GPoint* p = ptHead; p; p = p->next) {
        if (quick && !onCircle(p)) continue;
        const bool incident = !listed(c, p) && incident_CP_global(cnHead, c, p);
        onCircle = relation::OnCircleEntryWith(c);
        if (!incident) continue;
        AssignIncident(c, p, 0);
        ResetCircleIcPara(c);
        if (announceIt) announce(kIncidencyCaption, IncidentMsgC, p->name);
    }
    for (GLine* l = lnHead; l; l = l->next) {
        if (quick && !relation::TouchesLineEntry(c, l)) continue;
        if (!tangent_CL_global(cnHead, c, l) || !announceIt) continue;
        if (l->icCount >= 2)
            announce(kTangencyCaption, TangentMsgCLAB, CircleCentreName(c), recordName(l, 0), recordName(l, 1));
        else
            announce(kTangencyCaption, TangentMsgCL, CircleCentreName(c));
    }
    for (GCircle* d = ccHead; d; d = d->next) {
        if (d == c || (quick && !relation::TouchesCircleEntry(c, d))) continue;
        if (tangent_CC_global(cnHead, c, d) && announceIt)
            announce(kTangencyCaption, TangentMsgCC, CircleCentreName(c), CircleCentreName(d));
    }
}

/*
 * Extends the common spelling dialog so that the place of a word is shown before the user is asked
 * about it. The caller records a location with SetCardLocation or SetPlaceLocation; AskUser then
 * has ShowWordLocation look up the function registered for that kind and pass it the dialog, whose
 * getters describe the place. The registry is shared by all dialogs.
 */
#include "outline/structure/outlinespellingdialog.h"

#include "outline/structure/structurehelp.h"

#include <algorithm>
#include <map>

wxIMPLEMENT_CLASS(qmPlotweaveSpellingCheckDialog, pvSpellingCheckDialog);

wxBEGIN_EVENT_TABLE(qmPlotweaveSpellingCheckDialog, pvSpellingCheckDialog)
    EVT_BUTTON(wxID_HELP, qmPlotweaveSpellingCheckDialog::OnHelp)
wxEND_EVENT_TABLE()

namespace
{
std::map<int, qmSpellingLocationShower>& SpellingLocationShowers()
{
    // Created on first use, so a shower can be installed even during static initialisation.
    static std::map<int, qmSpellingLocationShower> showers;
    return showers;
}
} // namespace

qmSpellingLocationShower qmSetSpellingLocationShower(int kind, qmSpellingLocationShower shower)
{
    auto& showers = SpellingLocationShowers();
    // Tested with count first, because indexing a missing kind would insert an entry.
    const qmSpellingLocationShower previous = showers.count(kind) ? showers[kind] : nullptr;
    if (shower)
        showers[kind] = shower;
    else
        showers.erase(kind);
    return previous;
}

qmPlotweaveSpellingCheckDialog::qmPlotweaveSpellingCheckDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine,
                                                               wxWindowID id, const wxString& title,
                                                               const wxPoint& pos, const wxSize& size, long style)
    : pvSpellingCheckDialog(parent, engine, id, title, pos, size, style)
{
    // The common dialog fits itself to its controls; the outline's is resizable and takes the caller's
    // size when that is larger.
    SetWindowStyleFlag(GetWindowStyleFlag() | wxRESIZE_BORDER);
    if (size != wxDefaultSize)
    {
        const wxSize fitted = GetSize();
        // Takes the larger value per direction: fitted 300 by 170 with 267 by 185 requested gives
        // 300 by 185.
        SetSize(wxSize(std::max(fitted.x, size.x), std::max(fitted.y, size.y)));
    }
}

void qmPlotweaveSpellingCheckDialog::SetCardLocation(qmPlotweaveCard* card, int cardField, qmPlotweaveDocument* document,
                                                     int noteIndex)
{
    // The pointers are borrowed. Place text and scrap from an earlier call stay set, so the kind
    // tells which fields apply.
    m_locationKind = LocationCard;
    m_card = card;
    m_cardField = cardField;
    m_document = document;
    m_noteIndex = noteIndex;
}

void qmPlotweaveSpellingCheckDialog::SetPlaceLocation(int kind, const wxString& placeText, wxObject* scrap)
{
    m_locationKind = kind;
    m_placeText = placeText;
    m_scrap = scrap;
}

void qmPlotweaveSpellingCheckDialog::ShowWordLocation()
{
    if (m_locationKind == LocationNone)
        return;
    // A card location needs both pointers; with either missing, nothing is shown and the question
    // still follows.
    if (m_locationKind == LocationCard && (!m_card || !m_document))
        return;
    auto& showers = SpellingLocationShowers();
    const auto found = showers.find(m_locationKind);
    if (found != showers.end() && found->second)
        found->second(*this);
}

int qmPlotweaveSpellingCheckDialog::AskUser(const wxString& word)
{
    ShowWordLocation();
    return pvSpellingCheckDialog::AskUser(word);
}

void qmPlotweaveSpellingCheckDialog::OnHelp(wxCommandEvent& WXUNUSED(event))
{
    qmShowStructureHelpTopic(HELP_TOPIC_SPELLING, this);
}

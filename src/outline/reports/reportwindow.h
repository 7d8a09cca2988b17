// The HTML window that shows generated reports and interprets their links; also the application's general
// HTML viewer (template dialogs, export pages, about box, preferences, tips).
//
// Links: the window itself knows no outline. A click goes to the link handler the outline's panes install
// (qmSetReportLinkHandler); without one, a click does nothing at all, just as when the window lies in no
// main window with a card canvas. The handler decides every link kind, and calls LoadLinkTarget for the
// kinds it leaves to the standard behaviour (loading the target as a page).
#pragma once

#include <wx/html/htmlwin.h>

class qmPlotweaveCard;

// A report link target cut at its colons: the kind, the value and up to two further pieces. A further
// piece exists while some character other than a colon remains of the target; so pieces between colons
// count (possibly empty) when something follows them, and trailing colons give nothing.
struct qmReportLinkPieces
{
    bool valid = false; // false for an empty target
    wxString kind;
    wxString value;
    // Everything after the kind's colon, further colons included (empty when there is no colon).
    wxString rest;
    bool hasThird = false;
    wxString third;
    bool hasFourth = false;
    wxString fourth;
};
qmReportLinkPieces qmSplitReportLink(const wxString& target);

class qmPlotweaveReportWindow : public wxHtmlWindow
{
public:
    enum
    {
        BASE_FONT_SIZE = 9,
        PAGE_BORDERS = 10
    };

    qmPlotweaveReportWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                            const wxSize& size = wxDefaultSize, long style = wxHW_DEFAULT_STYLE);
    ~qmPlotweaveReportWindow() override;

    // The standard fonts at 9 + step points (callers pass "Misc/ReportSize"), default faces.
    void SetBaseFontSize(int step);
    // An empty page in the system's window colour.
    void ShowBlankPage();
    // The blank page's text for a background colour.
    static wxString GetBlankPageHtml(const wxColour& background);
    // Scrolls to the anchor, keeping one scroll unit of context above it; false (and no message) when the
    // page has no such anchor.
    bool ScrollToAnchor(const wxString& anchor);
    // The anchor "card<id>".
    bool ScrollToCard(const qmPlotweaveCard* card);

    void OnLinkClicked(const wxHtmlLinkInfo& link) override;
    // The standard behaviour: the target loaded as a page into this window.
    void LoadLinkTarget(const wxHtmlLinkInfo& link);
};

// Decides a clicked link of a report window. Installed by the outline's panes; returns the previous one.
using qmReportLinkHandler = void (*)(qmPlotweaveReportWindow* window, const wxHtmlLinkInfo& link);
qmReportLinkHandler qmSetReportLinkHandler(qmReportLinkHandler handler);

// A font-size combo box with units: "5pt" to "30pt", or "10px" to "200px" in steps of 10. Choosing or typing
// a size applies it to the selection (or typing style) of the editor pane the box sits in, in points plus
// the pane's font-size offset; pixel sizes are only shown. The box follows the text at the caret, except
// for 3 seconds after the time recorded with RecordUpdateTime, so that a size being typed is not replaced.
#pragma once

#include <wx/combobox.h>

class wxRichTextEditorContainerWindow;

enum
{
    wxRICHTEXT_FONT_SIZE_UNIT_NONE = 0,
    wxRICHTEXT_FONT_SIZE_UNIT_POINTS = 1,
    wxRICHTEXT_FONT_SIZE_UNIT_PIXELS = 2
};

class wxRichTextFontSizeComboBox : public wxComboBox
{
    wxDECLARE_DYNAMIC_CLASS(wxRichTextFontSizeComboBox);
    wxDECLARE_EVENT_TABLE();

public:
    wxRichTextFontSizeComboBox() = default;
    wxRichTextFontSizeComboBox(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Replaces the entries by the choices of the current unit, keeping the text.
    void FillChoices();
    // The leading whole number of the text and its unit; false for an empty text.
    static bool ParseSize(const wxString& text, int& size, int& unit);
    // Applies the text as the selection's size (points only); switches the unit when the text names another.
    void ApplyText(const wxString& text);
    // Follows the text at the caret of the pane (see the top of this file).
    void UpdateFromContainer(wxUpdateUIEvent& event);
    // Records now as the time of the last update; 0 switches the 3-second pause off.
    void RecordUpdateTime();
    void SetLastUpdateTime(long seconds) { m_lastUpdateTime = seconds; }
    long GetLastUpdateTime() const { return m_lastUpdateTime; }

    int GetUnit() const { return m_unit; }
    void SetUnit(int unit);
    // The pane the box sits in, or null.
    wxRichTextEditorContainerWindow* GetContainer() const;

protected:
    // Seconds since the epoch; tests give the box a clock of their own.
    virtual long GetCurrentTime() const;

    void OnChoice(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);

    int m_unit = wxRICHTEXT_FONT_SIZE_UNIT_POINTS;
    bool m_updating = false;
    long m_lastUpdateTime = 0;
};

// The project's web link note: one address (web page or file) with a description, kept in a small
// named-value payload ("url" + counter + ".prl") in the project's data folder, shown by a panel with
// the address, a button that opens it and the description.
//
// Contract:
// - The address is always in memory; the description only while the note is loaded. A written Save
//   drops the description; FindText and WriteHtmlBody drop it only when they loaded it themselves.
// - A payload that breaks off or holds garbage makes Load fail: the note stays unloaded, the error is
//   logged, and the file is not written over without asking (see projects/notepayload.h).
// - Addresses open through the desktop's opener (the project manager's ShellOpen), never as programs.
#pragma once

#include "projects/document.h"
#include "projects/module.h"
#include "projects/noteview.h"
#include "platform/multilinetext.h"

#include <wx/panel.h>
#include <wx/textctrl.h>

class wxBitmapButton;
class wxStaticText;
class pmURLPanel;
class pmViewContainerWindow;

// Window ids of the link panel (the description shares the note text id 602).
enum
{
    pmID_URL_ADDRESS = 660,
    pmID_URL_GO = 661,
    pmID_URL_DESCRIPTION = 602
};

class pmURLDocument : public pmDocument
{
public:
    explicit pmURLDocument(const wxString& title = wxEmptyString, const wxString& description = wxEmptyString);

    bool InitNew() override;
    bool DeleteFile() override;
    bool Save() override;
    bool Load() override;
    pmDocument* Clone() override;
    // The address is searched first, then the description. Bit 0 of flags: ignore case.
    long FindText(const wxString& text, int flags) override;
    int GetDropMode(pmDocument* dragged) override { return 0; }
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override;
    wxString GetHtmlIconFileName() override;
    // Writes the payload records to path, replacing the file only when all were written.
    virtual bool SaveFile(const wxString& path);

    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    const wxString& GetAddress() const { return m_address; }
    void SetAddress(const wxString& address) { m_address = address; }
    const wxString& GetFaceName() const { return m_faceName; }
    void SetFaceName(const wxString& faceName) { m_faceName = faceName; }
    int GetPointSize() const { return m_pointSize; }
    void SetPointSize(int size) { m_pointSize = size; }
    int GetFamily() const { return m_family; }
    void SetFamily(int family) { m_family = family; }
    // True after a Load found the payload damaged, until a save replaces it.
    bool IsPayloadDamaged() const { return m_payloadDamaged; }

private:
    // Takes the values of a read payload; unknown names are ignored.
    void ApplyPayloadRecord(const wxVariant& record);

    wxString m_description;
    wxString m_address;
    wxString m_faceName;
    int m_pointSize = 10;
    int m_family = 74;
    bool m_payloadDamaged = false;

    wxDECLARE_DYNAMIC_CLASS(pmURLDocument);
};

// The fields of the link panel: typing marks the shown note (and its project) modified.
class pmURLFieldCtrl : public qmMultiLineTextCtrl
{
public:
    pmURLFieldCtrl() = default;
    pmURLFieldCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                   long style);

protected:
    // The note of the view whose container holds the panel holding this field.
    pmDocument* FindShownDocument() const;

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);

    wxDECLARE_EVENT_TABLE();
};

class pmURLTextCtrl : public pmURLFieldCtrl
{
public:
    pmURLTextCtrl() = default;
    pmURLTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0);

private:
    wxDECLARE_DYNAMIC_CLASS(pmURLTextCtrl);
};

class pmURLDescriptionTextCtrl : public pmURLFieldCtrl
{
public:
    pmURLDescriptionTextCtrl() = default;
    pmURLDescriptionTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString,
                             const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = 0);

private:
    wxDECLARE_DYNAMIC_CLASS(pmURLDescriptionTextCtrl);
};

class pmURLView : public pmNoteView
{
public:
    pmURLView() : pmNoteView("Notes") {}

    bool CreateWindows(wxWindow* parent) override;
    bool Activate() override;
    bool Deactivate(bool hidePanel) override;
    bool TransferToDocument(pmDocument* document) override;
    bool TransferFromDocument(pmDocument* document) override;
    void MarkDocumentIfChanged() override;
    void RefreshView() override;

    // Opens the address field's text, "http://" put in front of a text with no scheme.
    void OnGoToAddress();
    // Whether the open button is enabled: the address field holds text.
    bool CanGoToAddress() const;

    pmURLPanel* GetURLPanel() const { return m_urlPanel; }

protected:
    // Derived views make their own panel kinds here.
    virtual pmURLPanel* CreatePanel(wxWindow* parent);
    // The address field.
    wxWindow* GetEditorWindow() const override;
    void ForgetWindows() override;

private:
    // What the fields showed when last filled from the note or kept in it.
    void KeepFieldValues();

    pmURLPanel* m_urlPanel = nullptr;
    bool m_active = false;
    wxString m_keptAddress;
    wxString m_keptDescription;

    wxDECLARE_DYNAMIC_CLASS(pmURLView);
};

// The address text as the browser gets it: "http://" in front when it holds none of "://", "file:"
// and "ftp:".
wxString pmURLAddressToOpen(const wxString& address);

class pmURLPanel : public wxPanel
{
public:
    pmURLPanel() = default;
    pmURLPanel(pmURLView* view, wxWindow* parent, wxWindowID id);

    virtual bool CreateControls();
    bool TransferToDocument(pmDocument* document);
    bool TransferFromDocument(pmDocument* document);
    // Called at the end of the view's Activate, for derived panels.
    virtual void OnActivate() {}

    pmURLView* GetView() const { return m_view; }
    pmURLTextCtrl* GetAddressCtrl() const { return m_addressCtrl; }
    pmURLDescriptionTextCtrl* GetDescriptionCtrl() const { return m_descriptionCtrl; }
    wxBitmapButton* GetGoButton() const { return m_goButton; }
    wxStaticText* GetDescriptionLabel() const { return m_descriptionLabel; }

protected:
    // Lays the panel's controls out again; derived panels with controls of their own override it.
    virtual void LayoutControls() { Layout(); }

    pmURLView* m_view = nullptr;
    pmURLDescriptionTextCtrl* m_descriptionCtrl = nullptr;
    pmURLTextCtrl* m_addressCtrl = nullptr;
    wxStaticText* m_addressLabel = nullptr;
    wxStaticText* m_descriptionLabel = nullptr;
    wxBitmapButton* m_goButton = nullptr;

private:
    void OnGoButton(wxCommandEvent& event);
    void OnAddressEnter(wxCommandEvent& event);
    void OnUpdateGoButton(wxUpdateUIEvent& event);

    wxDECLARE_DYNAMIC_CLASS(pmURLPanel);
    wxDECLARE_EVENT_TABLE();
};

class pmURLNoteTemplate : public pmDocumentTemplate
{
public:
    pmURLNoteTemplate() = default;
    pmURLNoteTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass, const wxString& description,
                      const wxString& typeName, const wxString& defaultExtension);

    bool CanCreateFromClipboard() override;
    // A link note for clipboard text that looks like an address; null for any other text.
    pmDocument* CreateFromClipboard() override;

    // Whether clipboard text looks like an address: at most two line feeds and 150 characters, and
    // after leading blanks a web or file scheme, "www.", a single line starting "/" or "~/", or a
    // backslash anywhere (a Windows path).
    static bool IsAddressText(const wxString& text);

private:
    wxDECLARE_DYNAMIC_CLASS(pmURLNoteTemplate);
};

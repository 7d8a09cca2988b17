// The shortcut scrap: the location of a document, folder, web address or program with a description,
// kept in a small named-value payload ("url" + counter + ".txt") in the scrapbook's data folder, and
// shown by a panel that launches the location through the desktop.
//
// Contract:
// - The location stays in memory; the description only while the scrap is loaded. A written Save
//   drops the description; FindText and WriteHtml drop it only when they loaded it themselves.
// - A payload that breaks off or holds garbage makes Load fail: the scrap stays unloaded, the error is
//   logged, and the file is not written over without asking. A missing payload loads as empty.
// - After a cancelled or skipped save the scrap keeps its text and stays modified.
// - Launching never runs a program named by the location: executables and desktop launchers are
//   refused with a message; documents, folders and addresses go to the desktop's opener.
#pragma once

#include "projects/document.h"
#include "projects/module.h"
#include "projects/noteview.h"
#include "platform/multilinetext.h"

#include <wx/dnd.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

class qmShortcutPanel;

enum
{
    qmID_SHORTCUT_LAUNCH = 14501,
    qmID_SHORTCUT_LOCATION = 14502,
    qmID_SHORTCUT_BROWSE = 14503,
    qmID_SHORTCUT_DESCRIPTION = 14504
};

class qmShortcutDocument : public pmDocument
{
public:
    explicit qmShortcutDocument(const wxString& title = wxEmptyString, const wxString& description = wxEmptyString);

    bool InitNew() override;
    bool DeleteFile() override;
    bool Save() override;
    bool Load() override;
    pmDocument* Clone() override;
    // The location is searched first (without loading), then the description. Bit 0 of flags: ignore case.
    long FindText(const wxString& text, int flags) override;
    int GetDropMode(pmDocument*) override { return 0; }
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override;
    wxString GetHtmlIconFileName() override { return wxT("Resources/shortcut.gif"); }
    // Writes the payload to path, replacing the file only when every record was written.
    bool WriteFile(const wxString& path);

    const wxString& GetDescription() const { return m_description; }
    void SetDescription(const wxString& description) { m_description = description; }
    const wxString& GetLocation() const { return m_location; }
    void SetLocation(const wxString& location) { m_location = location; }
    bool IsPayloadDamaged() const { return m_payloadDamaged; }

private:
    wxString m_description;
    wxString m_location;
    bool m_payloadDamaged = false;

    wxDECLARE_DYNAMIC_CLASS(qmShortcutDocument);
};

class qmShortcutTemplate : public pmDocumentTemplate
{
public:
    qmShortcutTemplate() = default;
    qmShortcutTemplate(wxClassInfo* documentClass, wxClassInfo* viewClass, const wxString& description,
                       const wxString& typeName, const wxString& defaultExtension);

    bool CanCreateFromClipboard() override { return false; }
    pmDocument* CreateFromClipboard() override { return nullptr; }

private:
    wxDECLARE_DYNAMIC_CLASS(qmShortcutTemplate);
};

// Opens a shortcut's location: addresses in the browser, documents and folders with the desktop's
// program for them. A program (an executable file, a desktop launcher) starts only after the writer says
// yes to a question naming it (a no returns false with no message). A file that is not there is refused
// with a message naming it. True when the opener started; otherwise the message is logged and, when
// problem is given, handed back for the caller to show.
bool qmLaunchShortcutLocation(const wxString& location, wxString* problem = nullptr);

// The fields of the shortcut panel: typing marks the shown scrap (and its project) modified.
class qmShortcutTextCtrl : public qmMultiLineTextCtrl
{
public:
    qmShortcutTextCtrl() = default;
    qmShortcutTextCtrl(qmShortcutPanel* panel, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, long style);

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnText(wxCommandEvent& event);

    qmShortcutPanel* m_panel = nullptr;

    wxDECLARE_EVENT_TABLE();
};

class qmShortcutDescriptionTextCtrl : public qmShortcutTextCtrl
{
public:
    qmShortcutDescriptionTextCtrl() = default;
    qmShortcutDescriptionTextCtrl(qmShortcutPanel* panel, wxWindowID id, const wxString& value, const wxPoint& pos,
                                  const wxSize& size, long style);
};

class qmShortcutView;

class qmShortcutPanel : public wxPanel
{
public:
    qmShortcutPanel() = default;
    qmShortcutPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    void CreateControls();
    // Binds the controls to the scrap's location and description; null unbinds them.
    void SetDocument(qmShortcutDocument* document);
    qmShortcutDocument* GetDocument() const { return m_document; }
    void SetView(qmShortcutView* view) { m_view = view; }
    qmShortcutView* GetView() const { return m_view; }
    // Marks the bound scrap modified, and its project changed when asked.
    void MarkModified(bool projectToo);
    // Puts a dropped or chosen file into the location field.
    void SetLocationValue(const wxString& location);

    qmShortcutTextCtrl* GetLocationCtrl() const { return m_locationCtrl; }
    qmShortcutDescriptionTextCtrl* GetDescriptionCtrl() const { return m_descriptionCtrl; }
    // Takes the chosen file as the location and renames an "Untitled" scrap, or one titled after the
    // old location, after it.
    void ApplyBrowsedLocation(const wxString& path);

private:
    void OnLaunch(wxCommandEvent& event);
    void OnUpdateLaunch(wxUpdateUIEvent& event);
    void OnBrowse(wxCommandEvent& event);

    qmShortcutTextCtrl* m_locationCtrl = nullptr;
    qmShortcutDescriptionTextCtrl* m_descriptionCtrl = nullptr;
    qmShortcutDocument* m_document = nullptr;
    qmShortcutView* m_view = nullptr;

    wxDECLARE_DYNAMIC_CLASS(qmShortcutPanel);
    wxDECLARE_EVENT_TABLE();
};

// Files dropped on the panel or its fields: the first one becomes the location, a link resolved to
// its target.
class qmShortCutTarget : public wxFileDropTarget
{
public:
    explicit qmShortCutTarget(qmShortcutPanel* panel) : m_panel(panel) {}
    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& fileNames) override;

private:
    qmShortcutPanel* m_panel;
};

class qmShortcutView : public pmNoteView
{
public:
    qmShortcutView() : pmNoteView(wxT("Shortcut")) {}

    bool CreateWindows(wxWindow* parent) override;
    bool Activate() override;
    bool Deactivate(bool hidePanel) override;
    bool TransferToDocument(pmDocument* document) override;
    bool TransferFromDocument(pmDocument* document) override;
    void MarkDocumentIfChanged() override;
    void RefreshView() override;
    bool FocusEditor() override { return true; }

    qmShortcutPanel* GetShortcutPanel() const { return m_panel; }

protected:
    wxWindow* GetEditorWindow() const override;
    void ForgetWindows() override;

private:
    // What the fields showed when last filled from the scrap or kept in it.
    void KeepFieldValues();

    qmShortcutPanel* m_panel = nullptr;
    bool m_active = false;
    wxString m_keptLocation;
    wxString m_keptDescription;

    wxDECLARE_DYNAMIC_CLASS(qmShortcutView);
};

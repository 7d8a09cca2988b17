// A document of a kind this program has no template for (a project written by another version or a
// tool this build lacks): read from the project file, shown in the tree under its title with a page that
// says why it cannot be shown, and written back whole at every save, with every value it was read with,
// its payload file included. Nothing of it is lost by opening and saving the project here.
#pragma once

#include "projects/document.h"
#include "projects/noteview.h"

#include <wx/variant.h>

#include <vector>

class wxStaticText;

class pmUnknownDocument : public pmDocument
{
public:
    pmUnknownDocument() = default;
    // The document's values as the project file gave them; the tree's numbers ("id", "parent") are the
    // project's to write, not the document's.
    explicit pmUnknownDocument(const std::vector<wxVariant>& records);

    // The framework's values as they are now (a new title, a new parent), then every other value read.
    bool WriteAttributes(wxList& attributes) override;
    pmView* CreateView() override;
    // An export names it and says why it is not shown.
    bool WriteHtmlBody(wxTextOutputStream& stream, int flags) override;
    // Nothing of it is known but its values: a copy would be a document without its payload.
    bool CanCopy() override { return false; }

    const std::vector<wxVariant>& GetRecords() const { return m_records; }

private:
    std::vector<wxVariant> m_records;

    wxDECLARE_DYNAMIC_CLASS(pmUnknownDocument);
};

// The page of a document this program cannot show: its kind and what happens to it.
class pmUnknownView : public pmNoteView
{
public:
    pmUnknownView() : pmNoteView("Unknown Document View") {}

    bool CreateWindows(wxWindow* parent) override;
    bool Activate() override;
    bool Deactivate(bool hidePanel) override;
    bool CanImport() override { return false; }

protected:
    wxWindow* GetEditorWindow() const override;
    void ForgetWindows() override { m_text = nullptr; }

private:
    wxStaticText* m_text = nullptr;

    wxDECLARE_DYNAMIC_CLASS(pmUnknownView);
};

// What the writer reads about a document of the type this program cannot show.
wxString pmUnknownDocumentText(const wxString& type);

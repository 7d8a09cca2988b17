#include "projects/newdocumentdialog.h"

#include "frametestsupport.h"
#include "support/dialoganswerer.h"
#include "support/realevents.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace
{
class NewDocumentTestNote : public FrameTestDocument
{
public:
    NewDocumentTestNote() = default;
    wxDECLARE_DYNAMIC_CLASS(NewDocumentTestNote);
};
wxIMPLEMENT_DYNAMIC_CLASS(NewDocumentTestNote, FrameTestDocument);

// A manager with three templates: an offered note with two descriptions, a hidden kind, an offered folder.
struct NewDocumentFixture
{
    NewDocumentFixture() : services(tree.project)
    {
        auto* note = new pmDocumentTemplate(wxCLASSINFO(NewDocumentTestNote), nullptr, "Text note", "text-note", "txt", true);
        note->SetDescription("Plain note", 1);
        manager.AddTemplate(note);
        manager.AddTemplate(
            new pmDocumentTemplate(wxCLASSINFO(FrameTestDocument), nullptr, "Hidden kind", "hidden", "", false));
        manager.AddTemplate(
            new pmDocumentTemplate(wxCLASSINFO(FrameTestDocument), nullptr, "Folder", "folder", "fol", true));
        parent = new wxFrame(nullptr, wxID_ANY, "new document");
    }
    ~NewDocumentFixture() { parent->Destroy(); }

    wxString Info(pmNewDocumentDialog& dialog)
    {
        return wxDynamicCast(dialog.FindWindow(pmID_NEW_DOCUMENT_INFO), wxStaticText)->GetLabel();
    }
    wxCheckBox* Check(pmNewDocumentDialog& dialog)
    {
        return wxDynamicCast(dialog.FindWindow(pmID_NEW_DOCUMENT_AS_CHILD), wxCheckBox);
    }

    FrameTestTree tree;
    FrameTestManager manager;
    FrameTestServices services;
    wxFrame* parent;
};
} // namespace

TEST(NewDocumentDialog, ListsEveryOfferedDescriptionInRegistrationOrder)
{
    NewDocumentFixture fixture;
    pmNewDocumentDialog dialog(fixture.parent);
    auto* list = wxDynamicCast(dialog.FindWindow(pmID_NEW_DOCUMENT_KINDS), wxListBox);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->GetCount(), 3u);
    EXPECT_EQ(list->GetString(0), "Text note");
    EXPECT_EQ(list->GetString(1), "Plain note");
    EXPECT_EQ(list->GetString(2), "Folder");
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(dialog.GetTitle(), "New Document");
    EXPECT_EQ(dialog.GetName(), "dialog");
    EXPECT_EQ(fixture.Check(dialog)->GetLabel(), "Create as child of &selected document");
}

TEST(NewDocumentDialog, MoreKindsThanTheOldTableHeldAreAllOffered)
{
    NewDocumentFixture fixture;
    for (int i = 0; i < 60; ++i)
        fixture.manager.AddTemplate(new pmDocumentTemplate(wxCLASSINFO(FrameTestDocument), nullptr,
                                                           wxString::Format("Kind %d", i), "kind", "", true));
    pmNewDocumentDialog dialog(fixture.parent);
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* shown) {
        auto* list = wxDynamicCast(shown->FindWindow(pmID_NEW_DOCUMENT_KINDS), wxListBox);
        EXPECT_EQ(list->GetCount(), 63u);
        list->SetSelection(62);
        qmClickButton(shown, wxID_OK);
        return wxID_OK;
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    ASSERT_TRUE(dialog.GetChosenTemplate());
    EXPECT_EQ(dialog.GetChosenTemplate()->GetDescription(0), "Kind 59");
}

TEST(NewDocumentDialog, ParentFollowsSelectionAndCheckBox)
{
    struct
    {
        const char* name;
        FrameTestDocument* FrameTestTree::*selection;
        bool checked;
        const char* parent;
    } cases[] = {
        {"folder, ticked: into the folder", &FrameTestTree::folder, true, "Folder"},
        {"folder, clear: beside it", &FrameTestTree::folder, false, "Project"},
        {"project root, clear: under it all the same", &FrameTestTree::project, false, "Project"},
        {"note, ticked: under the note", &FrameTestTree::inner, true, "Inner"},
        {"note, clear: into its folder", &FrameTestTree::inner, false, "Folder"},
    };
    for (const auto& c : cases)
    {
        NewDocumentFixture fixture;
        fixture.manager.m_selection = fixture.tree.*c.selection;
        pmNewDocumentDialog dialog(fixture.parent);
        fixture.Check(dialog)->SetValue(c.checked);
        ASSERT_TRUE(dialog.GetParentDocument()) << c.name;
        EXPECT_EQ(dialog.GetParentDocument()->GetTitle(), c.parent) << c.name;
    }
}

TEST(NewDocumentDialog, TheCheckBoxStartsTickedForFoldersAndUpdatesTheInfoLine)
{
    NewDocumentFixture fixture;
    fixture.manager.m_selection = fixture.tree.folder;
    pmNewDocumentDialog dialog(fixture.parent);
    EXPECT_TRUE(fixture.Check(dialog)->GetValue());
    EXPECT_EQ(fixture.Info(dialog), "Document will be created as a child of Folder");

    fixture.Check(dialog)->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, pmID_NEW_DOCUMENT_AS_CHILD);
    click.SetEventObject(fixture.Check(dialog));
    fixture.Check(dialog)->ProcessWindowEvent(click);
    EXPECT_EQ(fixture.Info(dialog), "Document will be created as a child of Project");

    fixture.manager.m_selection = fixture.tree.loose;
    pmNewDocumentDialog second(fixture.parent);
    EXPECT_FALSE(fixture.Check(second)->GetValue());
}

TEST(NewDocumentDialog, WithoutSelectionTheCurrentProjectsRootIsTheParentElseNone)
{
    NewDocumentFixture fixture;
    fixture.manager.m_hasCurrentProject = true;
    {
        pmNewDocumentDialog dialog(fixture.parent);
        EXPECT_EQ(dialog.GetParentDocument(), fixture.tree.project);
    }
    fixture.manager.m_hasCurrentProject = false;
    pmNewDocumentDialog dialog(fixture.parent);
    EXPECT_EQ(fixture.Info(dialog), "Could not find a suitable parent.");
    qmDialogAnswerer answerer;
    answerer.Answer(wxID_OK);
    EXPECT_EQ(dialog.CreateDocument(nullptr), nullptr);
    ASSERT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetShown()[0].message, "Please select a parent document first.");
    EXPECT_EQ(answerer.GetShown()[0].title, "New document");
}

TEST(NewDocumentDialog, OkCreatesTheChosenKindAndAnEmptyTitleIsUntitled)
{
    NewDocumentFixture fixture;
    fixture.manager.m_selection = fixture.tree.folder;
    qmDialogAnswerer answerer;
    answerer.Answer([](wxDialog* dialog) {
        wxDynamicCast(dialog->FindWindow(pmID_NEW_DOCUMENT_KINDS), wxListBox)->SetSelection(1);
        qmClickButton(dialog, wxID_OK);
        return wxID_OK;
    });
    answerer.Answer([](wxDialog* dialog) {
        wxDynamicCast(dialog->FindWindow(pmID_NEW_DOCUMENT_TITLE), wxTextCtrl)->ChangeValue("Chapter One");
        wxDynamicCast(dialog->FindWindow(pmID_NEW_DOCUMENT_KINDS), wxListBox)->SetSelection(2);
        qmClickButton(dialog, wxID_OK);
        return wxID_OK;
    });
    answerer.Answer(wxID_CANCEL);
    EXPECT_TRUE(fixture.manager.NewDocumentWithDialog(fixture.parent, nullptr));
    EXPECT_TRUE(fixture.manager.NewDocumentWithDialog(fixture.parent, nullptr));
    EXPECT_FALSE(fixture.manager.NewDocumentWithDialog(fixture.parent, nullptr));
    EXPECT_EQ(fixture.manager.m_calls, (std::vector<std::string>{"create NewDocumentTestNote Untitled under Folder kind 1",
                                                                 "create FrameTestDocument Chapter One under Folder kind 0"}));
}

// Ctrl+Return, pressed as a key, confirms the dialog from each of its controls: the kind list kept it to
// itself once.
TEST(NewDocumentDialog, ControlEnterConfirmsFromEveryControl)
{
    const int ids[] = {pmID_NEW_DOCUMENT_KINDS, pmID_NEW_DOCUMENT_TITLE, pmID_NEW_DOCUMENT_AS_CHILD};
    for (const int id : ids)
    {
        SCOPED_TRACE(id);
        NewDocumentFixture fixture;
        pmNewDocumentDialog dialog(fixture.parent);
        bool focused = false;
        const int result = qmRunModalWithRealEvents(dialog, [&](wxDialog& shown) {
            wxWindow* control = shown.FindWindow(id);
            ASSERT_TRUE(control);
            control->SetFocus();
            qmSettleWindows();
            focused = wxWindow::FindFocus() == control;
            qmPressKey(WXK_RETURN, wxMOD_CONTROL);
        });
        EXPECT_TRUE(focused);
        EXPECT_EQ(wxID_OK, result);
    }
}

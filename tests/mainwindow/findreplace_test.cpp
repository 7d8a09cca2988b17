#include "mainwindow/findreplace.h"

#include "toolhost/accessors.h"
#include "toolhost/settings.h"
#include "toolhost/settingshost.h"
#include "mainwindow/mainframe.h"
#include "outline/model/document.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"
#include "outline/model/services.h"
#include "outline/model/structuredefinition.h"
#include "projects/projectmanager.h"
#include "support/dialoganswerer.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/cmdproc.h>
#include <wx/fileconf.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/sstream.h>
#include <wx/textctrl.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
class FindReplaceTestSettingsHost : public qmSettingsHost
{
public:
    qmSettings* GetSettings() const override { return settings; }
    qmSettings* settings = nullptr;
};

// A primary main window with a settings object, a project manager's configuration and a rich-text control
// as the text target.
struct FindReplaceFixture
{
    FindReplaceFixture()
    {
        std::setlocale(LC_CTYPE, "C.UTF-8");
        wxStringInputStream empty(wxString{});
        manager.SetConfig(new wxFileConfig(empty));
        host.settings = &settings;
        previousHost = qmSetSettingsHost(&host);
        frame = new qmMainFrame(true, true, nullptr, nullptr, qmID_MAIN_FRAME, "test", wxPoint(0, 0),
                                wxSize(600, 400), wxDEFAULT_FRAME_STYLE);
        control = new wxRichTextCtrl(frame, wxID_ANY);
        frame->Show();
    }
    ~FindReplaceFixture()
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
        qmSetSettingsHost(previousHost);
    }

    qmFindReplaceDialog* Dialog() const { return frame->m_findReplaceDialog; }

    void Send(wxEventType type, const wxString& find, int flags, const wxString& replace = wxString())
    {
        wxFindDialogEvent event(type, Dialog()->GetId());
        event.SetEventObject(Dialog());
        event.SetFindString(find);
        event.SetReplaceString(replace);
        event.SetFlags(flags);
        Dialog()->GetEventHandler()->ProcessEvent(event);
    }

    // The control's selection as "from-to".
    std::string Selection() const
    {
        long from = 0, to = 0;
        control->GetSelection(&from, &to);
        return std::to_string(from) + "-" + std::to_string(to);
    }

    // The messages shown since the last call, joined.
    std::string Messages()
    {
        std::string text;
        for (size_t i = seenMessages; i < answerer.GetShownCount(); i++)
            text += (text.empty() ? "" : "|") + answerer.GetShown()[i].message.ToStdString();
        seenMessages = answerer.GetShownCount();
        return text;
    }

    pmProjectManager manager;
    qmSettings settings;
    FindReplaceTestSettingsHost host;
    qmSettingsHost* previousHost = nullptr;
    qmMainFrame* frame = nullptr;
    wxRichTextCtrl* control = nullptr;
    qmDialogAnswerer answerer;
    size_t seenMessages = 0;
};
} // namespace

TEST(FindReplace, OneDialogPerWindowReusedWhileItsKindStays)
{
    FindReplaceFixture f;
    f.settings.m_matchCase = true;
    f.frame->ShowFindReplaceDialog(f.frame, false, qmFindReplaceDialog::TargetText, f.control);
    qmFindReplaceDialog* find = f.Dialog();
    ASSERT_TRUE(find);
    EXPECT_EQ("Find Text", find->GetTitle());
    EXPECT_FALSE(find->IsReplaceMode());
    EXPECT_EQ(wxFR_DOWN | wxFR_MATCHCASE, qmFindReplaceDialog::GetFindData().GetFlags());

    // Same kind: the dialog stays, its target changes.
    f.frame->ShowFindReplaceDialog(f.frame, false, qmFindReplaceDialog::TargetOutline, nullptr);
    EXPECT_EQ(find, f.Dialog());
    EXPECT_EQ(qmFindReplaceDialog::TargetOutline, find->GetTargetKind());
    EXPECT_EQ(nullptr, find->GetTargetControl());

    // Another kind: a new dialog, starting its search afresh.
    qmFindReplaceDialog::GetSearchPosition().position = 5;
    f.frame->ShowFindReplaceDialog(f.frame, true, qmFindReplaceDialog::TargetText, f.control);
    ASSERT_TRUE(f.Dialog());
    EXPECT_TRUE(f.Dialog()->IsReplaceMode());
    EXPECT_EQ("Find and Replace", f.Dialog()->GetTitle());
    EXPECT_EQ(f.control, f.Dialog()->GetTargetControl());
    EXPECT_TRUE(qmFindReplaceDialog::GetSearchPosition().IsInitial());

    // Every event stores its options; closing detaches the dialog from its window.
    f.Send(wxEVT_FIND_CLOSE, "x", wxFR_WHOLEWORD);
    EXPECT_FALSE(f.settings.m_matchCase);
    EXPECT_TRUE(f.settings.m_matchWholeWord);
    EXPECT_EQ(nullptr, f.Dialog());
    wxTheApp->ProcessIdle();

    f.frame->ShowFindReplaceDialog(f.frame, false, qmFindReplaceDialog::TargetText, f.control);
    EXPECT_EQ(wxFR_DOWN | wxFR_WHOLEWORD, qmFindReplaceDialog::GetFindData().GetFlags());
    f.frame->CloseFindReplaceDialog();
    EXPECT_EQ(nullptr, f.Dialog());
}

TEST(FindReplace, FindNextWalksOverlappingMatchesAndStartsAgainAfterTheEnd)
{
    FindReplaceFixture f;
    f.control->SetValue("aaa");
    f.frame->ShowFindReplaceDialog(f.frame, false, qmFindReplaceDialog::TargetText, f.control);
    f.Send(wxEVT_FIND, "aa", wxFR_DOWN);
    EXPECT_EQ("0-2", f.Selection());
    f.Send(wxEVT_FIND_NEXT, "aa", wxFR_DOWN);
    EXPECT_EQ("1-3", f.Selection());
    EXPECT_EQ("", f.Messages());
    f.Send(wxEVT_FIND_NEXT, "aa", wxFR_DOWN);
    EXPECT_EQ("No more matches.", f.Messages());
    f.Send(wxEVT_FIND_NEXT, "aa", wxFR_DOWN);
    EXPECT_EQ("0-2", f.Selection());
}

TEST(FindReplace, MatchingHonoursWholeWordsAndCase)
{
    FindReplaceFixture f;
    f.frame->ShowFindReplaceDialog(f.frame, false, qmFindReplaceDialog::TargetText, f.control);
    struct Case
    {
        const char* text;
        const char* find;
        int flags;
        const char* selection; // null: not found
    } cases[] = {
        {"concatenate", "cat", wxFR_WHOLEWORD, nullptr},
        {"cat.", "cat", wxFR_WHOLEWORD, "0-3"},
        {"the cat", "cat", wxFR_WHOLEWORD, "4-7"},
        {"concat cat", "cat", wxFR_WHOLEWORD, "7-10"},
        {"cAT", "Cat", 0, "0-3"},
        {"cAT", "Cat", wxFR_MATCHCASE, nullptr},
        {"Straße ÉTÉ", "été", 0, "7-10"},
        {"and so it ends", "ends", 0, "10-14"},
    };
    for (const Case& c : cases)
    {
        f.control->SetValue(wxString::FromUTF8(c.text));
        f.control->SetSelection(0, 0);
        qmFindReplaceDialog::GetSearchPosition().Reset();
        f.Messages();
        f.Send(wxEVT_FIND, wxString::FromUTF8(c.find), wxFR_DOWN | c.flags);
        if (c.selection)
            EXPECT_EQ(c.selection, f.Selection()) << c.text;
        EXPECT_EQ(c.selection ? "" : "No more matches.", f.Messages()) << c.text;
    }
}

TEST(FindReplace, ReplaceTakesOnlyASelectionThatIsTheFindText)
{
    FindReplaceFixture f;
    f.frame->ShowFindReplaceDialog(f.frame, true, qmFindReplaceDialog::TargetText, f.control);
    f.control->SetValue("a cat sat on the cat");

    // A selection holding more than the word is left alone: the rest of it would be lost.
    f.control->SetSelection(0, 9);
    f.Send(wxEVT_FIND_REPLACE, "cat", wxFR_DOWN, "dog");
    EXPECT_EQ("a cat sat on the cat", f.control->GetValue());
    EXPECT_EQ("", f.Messages());

    // Whole words: the selected word inside a longer word does not qualify.
    f.control->SetValue("concat");
    f.control->SetSelection(3, 6);
    f.Send(wxEVT_FIND_REPLACE, "cat", wxFR_DOWN | wxFR_WHOLEWORD, "dog");
    EXPECT_EQ("concat", f.control->GetValue());

    // The word itself (any case) is replaced and the next match selected; after the last, the message.
    f.control->SetValue("a CAT sat on the cat");
    f.control->SetSelection(2, 5);
    f.Send(wxEVT_FIND_REPLACE, "cat", wxFR_DOWN, "dog");
    EXPECT_EQ("a dog sat on the cat", f.control->GetValue());
    EXPECT_EQ("17-20", f.Selection());
    f.Send(wxEVT_FIND_REPLACE, "cat", wxFR_DOWN, "dog");
    EXPECT_EQ("a dog sat on the dog", f.control->GetValue());
    EXPECT_EQ("No more matches.", f.Messages());
}

TEST(FindReplace, ReplaceAllInATextControlAlwaysReportsCompletion)
{
    FindReplaceFixture f;
    f.frame->ShowFindReplaceDialog(f.frame, true, qmFindReplaceDialog::TargetText, f.control);
    f.control->SetValue("cat concat cat");
    qmFindReplaceDialog::GetSearchPosition().position = 9;
    f.Send(wxEVT_FIND_REPLACE_ALL, "cat", wxFR_DOWN | wxFR_WHOLEWORD, "cats");
    EXPECT_EQ("cats concat cats", f.control->GetValue());
    EXPECT_EQ("Completed Replace All.", f.Messages());
    // Every replacement of the run goes with one undo.
    ASSERT_TRUE(f.control->CanUndo());
    f.control->Undo();
    EXPECT_EQ("cat concat cat", f.control->GetValue());
    f.control->Redo();
    EXPECT_EQ("cats concat cats", f.control->GetValue());
    f.Send(wxEVT_FIND_REPLACE_ALL, "mouse", wxFR_DOWN, "rat");
    EXPECT_EQ("Completed Replace All.", f.Messages());
    // Without a control nothing happens.
    f.Dialog()->SetTarget(qmFindReplaceDialog::TargetText, nullptr);
    f.Send(wxEVT_FIND_REPLACE_ALL, "cat", wxFR_DOWN, "dog");
    EXPECT_EQ("", f.Messages());
    f.Send(wxEVT_FIND, "cat", wxFR_DOWN);
    EXPECT_EQ("No more matches.", f.Messages());
}

namespace
{
// The outline view's side: the current sheet and level, and the card open in the editor panes.
class FindReplaceTestView : public wxView, public qmPlotweaveViewLink
{
public:
    void OnDraw(wxDC*) override {}
    qmPlotweaveSheet* GetCurrentSheet() const override { return sheet; }
    qmPlotweaveLevel* GetCurrentLevel() const override { return level; }
    qmPlotweaveCard* GetCurrentCard() const override { return level ? level->GetFocusCard() : nullptr; }
    wxWindow* GetViewFrame() const override { return nullptr; }

    qmPlotweaveSheet* sheet = nullptr;
    qmPlotweaveLevel* level = nullptr;
};

qmPlotweaveDocument* g_findReplaceTestDocument = nullptr;

qmPlotweaveDocument* FindReplaceTestDocumentFinder(qmMainFrame*)
{
    return g_findReplaceTestDocument;
}

// The card editor panes as three text controls: showing a card in a pane fills them from the card and
// makes it current; the annotation pane shows the annotation asked for.
class FindReplaceTestPanes : public qmFindOutlineHooks
{
public:
    explicit FindReplaceTestPanes(wxWindow* parent)
    {
        for (wxTextCtrl*& pane : panes)
            pane = new wxTextCtrl(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
        qmSetFindOutlineHooks(this);
    }
    ~FindReplaceTestPanes() override { qmSetFindOutlineHooks(nullptr); }

    wxTextEntryBase* ShowCardInPane(qmMainFrame*, qmPlotweaveCard* card, int pane) override
    {
        if (card != shown)
        {
            shown = card;
            panes[0]->ChangeValue(card->GetSummary());
            panes[1]->ChangeValue(card->GetContent());
            panes[2]->ChangeValue(wxString());
        }
        level->SetFocusCard(card);
        lastPane = pane;
        return pane >= 1 && pane <= 3 ? panes[pane - 1] : nullptr;
    }
    void ShowAnnotation(qmMainFrame*, int index) override
    {
        panes[2]->ChangeValue(shown->GetAnnotations().GetNoteText(index));
    }
    void ShowCard(qmMainFrame*, qmPlotweaveCard* card, int pane) override
    {
        shownHits.push_back(card->GetSummary().ToStdString() + " pane " + std::to_string(pane));
    }
    bool IsEditingInPlace(qmMainFrame*) override { return editingInPlace; }
    // The pane searched last holds the match (focus is not dependable on a virtual display).
    wxTextEntryBase* GetActivePane(qmMainFrame*, int& pane) override
    {
        pane = lastPane;
        return lastPane >= 1 && lastPane <= 3 ? panes[lastPane - 1] : nullptr;
    }

    wxTextCtrl* panes[3];
    qmPlotweaveCard* shown = nullptr;
    qmPlotweaveLevel* level = nullptr;
    int lastPane = 0;
    std::vector<std::string> shownHits;
    bool editingInPlace = false;
};

// Three cards in reading order: "One" holds the word in its summary, "Two" in a text annotation after a
// picture annotation whose title holds it, "Three" in its content.
struct FindReplaceOutline : FindReplaceFixture
{
    FindReplaceOutline() : panes(frame)
    {
        level = document->GetSheets().GetSheet(0)->GetFirstLevel();
        qmPlotweaveTrack* track = new qmPlotweaveTrack;
        level->AddTrack(track);
        level->RenumberTracks();
        level->GetColumns().SetCount(3);
        one = AddCard(0, "One needle", "plain");
        two = AddCard(1, "Two", "plain");
        two->GetAnnotations().AddImageNote(wxT("needle picture"));
        two->GetAnnotations().AddTextNote(wxT("Note"), wxT("a needle here"));
        three = AddCard(2, "Three", "more needle");
        // The sheet agrees with its structure, as the command processor checks after each command.
        qmStructureDefinition& structure = document->GetSheets().GetSheet(0)->GetStructureDefinition();
        if (structure.GetLevelCount() == 0)
            structure.AddLevel(new qmLevelDefinition(0, "Scene", 0x101));
        document->RecalcLevel(level);
        view->sheet = document->GetSheets().GetSheet(0);
        view->level = level;
        view->SetDocument(document);
        panes.level = level;
        g_findReplaceTestDocument = document;
        qmSetPlotweaveDocumentFinder(FindReplaceTestDocumentFinder);
        level->SetFocusCard(one);
        frame->ShowFindReplaceDialog(frame, true, qmFindReplaceDialog::TargetOutline, nullptr);
    }
    ~FindReplaceOutline()
    {
        frame->CloseFindReplaceDialog();
        qmSetPlotweaveDocumentFinder(nullptr);
        g_findReplaceTestDocument = nullptr;
        document->Modify(false);
        delete view;
    }

    qmPlotweaveCard* AddCard(int column, const wxString& summary, const wxString& content)
    {
        qmPlotweaveCard* card = new qmPlotweaveCard;
        card->SetCardId(column + 1);
        card->SetColumn(column);
        card->SetRow(0);
        card->SetSummary(summary);
        card->SetContent(content);
        level->GetTrack(0)->AddCard(card);
        return card;
    }

    std::string Hits()
    {
        std::string text;
        for (const std::string& hit : panes.shownHits)
            text += (text.empty() ? "" : ", ") + hit;
        panes.shownHits.clear();
        return text;
    }

    // The document goes with its last view.
    qmPlotweaveDocument* document = new qmPlotweaveDocument;
    FindReplaceTestView* view = new FindReplaceTestView;
    FindReplaceTestPanes panes;
    qmPlotweaveLevel* level = nullptr;
    qmPlotweaveCard *one = nullptr, *two = nullptr, *three = nullptr;
};
} // namespace

TEST(FindReplace, OutlineSearchWalksThePanesOfEachCardAndWraps)
{
    FindReplaceOutline f;
    for (int i = 0; i < 4; i++)
        f.Send(wxEVT_FIND_NEXT, "needle", wxFR_DOWN);
    // The picture annotation is passed over; after the last card the search wraps to the first.
    EXPECT_EQ("One needle pane 1, Two pane 3, Three pane 2, One needle pane 1", f.Hits());
    EXPECT_EQ(1, qmFindReplaceDialog::GetSearchPosition().cardId);
    EXPECT_EQ("", f.Messages());

    // The writer moves to another card: the search starts again at its summary.
    f.level->SetFocusCard(f.three);
    f.Send(wxEVT_FIND_NEXT, "needle", wxFR_DOWN);
    EXPECT_EQ("Three pane 2", f.Hits());

    // A word only in a picture annotation's title is never found; the search ends back at its start.
    f.Send(wxEVT_FIND_NEXT, "picture", wxFR_DOWN);
    EXPECT_EQ("", f.Hits());
    EXPECT_EQ("No more matches.", f.Messages());
    EXPECT_TRUE(qmFindReplaceDialog::GetSearchPosition().IsInitial());
}

TEST(FindReplace, OutlineReplaceAllReachesEveryCardWhicheverIsCurrentAndCountsThem)
{
    FindReplaceOutline f;
    f.level->SetFocusCard(f.two);
    // Blocked silently while a card is edited in place.
    f.panes.editingInPlace = true;
    f.Send(wxEVT_FIND_REPLACE_ALL, "needle", wxFR_DOWN, "pin");
    EXPECT_EQ("", f.Messages());
    f.panes.editingInPlace = false;

    f.Send(wxEVT_FIND_REPLACE_ALL, "needle", wxFR_DOWN, "pin");
    EXPECT_EQ("Completed Replace All.\n\n3 replacements in 3 cards.", f.Messages());
    // The words change in the cards themselves, whichever pane is in front; the card before the current
    // one changes as well, and a picture annotation's title is no text.
    EXPECT_EQ("One pin", f.one->GetSummary());
    EXPECT_EQ("a pin here", f.two->GetAnnotations().GetNoteText(1));
    EXPECT_EQ("needle picture", f.two->GetAnnotations().GetNoteTitle(0));
    EXPECT_EQ("more pin", f.three->GetContent());
    EXPECT_TRUE(qmFindReplaceDialog::GetSearchPosition().IsInitial());
    // One undo step puts every card back.
    ASSERT_TRUE(f.document->GetCommandProcessor()->Undo());
    EXPECT_EQ("One needle", f.one->GetSummary());
    EXPECT_EQ("a needle here", f.two->GetAnnotations().GetNoteText(1));
    EXPECT_EQ("more needle", f.three->GetContent());

    // Nothing left to replace is said as such.
    f.Send(wxEVT_FIND_REPLACE_ALL, "thimble", wxFR_DOWN, "pin");
    EXPECT_EQ("Completed Replace All.\n\nNothing was replaced.", f.Messages());
}

TEST(FindReplace, TheReplaceAllReportTakesThePluralFormOfEachCount)
{
    const struct
    {
        size_t replacements;
        size_t cards;
        const char* expected;
    } cases[] = {
        {0, 0, "Completed Replace All.\n\nNothing was replaced."},
        {1, 1, "Completed Replace All.\n\n1 replacement in 1 card."},
        {4, 1, "Completed Replace All.\n\n4 replacements in 1 card."},
        {19, 19, "Completed Replace All.\n\n19 replacements in 19 cards."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, qmFindReplaceDialog::FormatReplaceAllResult(c.replacements, c.cards));
}

TEST(FindReplace, WithoutAnOutlineFindReportsNoMatchesAndReplaceDoesNothing)
{
    FindReplaceFixture f;
    f.frame->ShowFindReplaceDialog(f.frame, true, qmFindReplaceDialog::TargetOutline, nullptr);
    f.Send(wxEVT_FIND, "x", wxFR_DOWN);
    EXPECT_EQ("No more matches.", f.Messages());
    f.Send(wxEVT_FIND_REPLACE, "x", wxFR_DOWN, "y");
    f.Send(wxEVT_FIND_REPLACE_ALL, "x", wxFR_DOWN, "y");
    EXPECT_EQ("", f.Messages());
}

// A hand-run figure, not a timed test:
//   qm_mainwindow_tests --gtest_also_run_disabled_tests --gtest_filter='*FindReplaceBenchmark*'
TEST(FindReplaceBenchmark, DISABLED_LastWordOfOneMegabyte)
{
    FindReplaceFixture f;
    auto* control = new wxTextCtrl(f.frame, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    wxString text;
    while (text.length() < 1000000)
        text += wxT("the quick brown fox jumps over the lazy dog ");
    text += wxT("zebra");
    control->ChangeValue(text);
    f.frame->ShowFindReplaceDialog(f.frame, false, qmFindReplaceDialog::TargetText, f.control);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(f.Dialog()->FindInTextCtrl(control, wxT("ZEBRA"), false, true, true));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("last word of %zu characters: %.3f s\n", text.length(), seconds);
}

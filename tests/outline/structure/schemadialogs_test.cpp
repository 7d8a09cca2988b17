/*
 * Checks the schema dialogs by running them on small schemas and reading back the facets they
 * leave behind. Opening the details dialog is enough to add missing facets, while typed texts
 * reach the schema only through OK. The two editor dialogs are checked for opening the right
 * nested dialog, which a queued answer closes, and for asking for their own help topic.
 */
#include "outline/structure/schemadialogs.h"

#include "recorddb/columneditorpanel.h"
#include "recorddb/schema.h"
#include "values/picturevariant.h"

#include "structuredialogs_support.h"

#include <gtest/gtest.h>
#include <wx/statbmp.h>

#include <memory>

namespace
{
// Fills the details dialog as the user would and ends it with the answer (OK transfers first).
std::function<int(wxDialog*)> SchemaDetailsAnswer(const wxString& singular, const wxString& plural, int answer)
{
    // The texts are captured by value because the function runs later, when the nested dialog
    // appears and the arguments are gone.
    return [singular, plural, answer](wxDialog* dialog) -> int {
        // Any other dialog is answered with wxID_ABORT and left unfilled, so the terms never
        // arrive and the test fails on them.
        if (!wxDynamicCast(dialog, qmSchemaDetailsDlg) || dialog->GetId() != 9000 ||
            dialog->GetTitle() != "Schema Details")
            return wxID_ABORT;
        // The controls are loaded before the texts are set; the other way round, loading could
        // overwrite them.
        dialog->TransferDataToWindow();
        SetStructureText(dialog, qmSchemaDetailsDlg::ID_TERM_SINGULAR, singular);
        SetStructureText(dialog, qmSchemaDetailsDlg::ID_TERM_PLURAL, plural);
        if (answer == wxID_OK)
            dialog->TransferDataFromWindow();
        return answer;
    };
}

wxString SchemaDetailsFacetType(const wbSchema& schema, const char* name)
{
    const wxVariant* facet = schema.GetFacets().FindFacet(name);
    return facet ? facet->GetType() : wxString("<none>");
}
} // namespace

TEST(SchemaDetailsDialog, OpeningAddsTheMissingFacetsAndOnlyOkTakesTheTexts)
{
    wbSchema schema("Props", "");
    {
        // The inner scope destroys the cancelled dialog before the facets are checked and a second
        // one is opened on the same schema.
        std::unique_ptr<qmSchemaDetailsDlg> dialog(new qmSchemaDetailsDlg(&schema, nullptr));
        EXPECT_EQ(dialog->GetId(), 9000);
        EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
        const int answer = RunStructureDialogModal(dialog.get(), [&] {
            SetStructureText(dialog.get(), qmSchemaDetailsDlg::ID_TERM_SINGULAR, "prop");
            qmClickButton(dialog.get(), wxID_CANCEL);
        });
        EXPECT_EQ(answer, wxID_CANCEL);
    }
    // Cancel doesn't take back the three facets added on opening. It only drops "prop", so the
    // singular term stays empty.
    EXPECT_EQ(schema.GetFacets().GetCount(), 3u);
    EXPECT_EQ(SchemaDetailsFacetType(schema, "record-term-singular"), "string");
    EXPECT_EQ(SchemaDetailsFacetType(schema, "record-term-plural"), "string");
    EXPECT_TRUE(wxIsPictureVariant(*schema.GetFacets().FindFacet("schema-icon-16x16")));
    EXPECT_EQ(schema.GetFacets().GetFacetString("record-term-singular"), "");

    std::unique_ptr<qmSchemaDetailsDlg> dialog(new qmSchemaDetailsDlg(&schema, nullptr));
    const int answer = RunStructureDialogModal(dialog.get(), [&] {
        SetStructureText(dialog.get(), qmSchemaDetailsDlg::ID_TERM_SINGULAR, "prop");
        SetStructureText(dialog.get(), qmSchemaDetailsDlg::ID_TERM_PLURAL, "props");
        qmClickButton(dialog.get(), wxID_OK);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(schema.GetFacets().GetFacetString("record-term-singular"), "prop");
    EXPECT_EQ(schema.GetFacets().GetFacetString("record-term-plural"), "props");
    // Still three: the second opening found the facets in place and added none.
    EXPECT_EQ(schema.GetFacets().GetCount(), 3u);
}

TEST(SchemaDetailsDialog, ALargePictureIsShownAtSixteenPixelsAndKeptAsItIs)
{
    wbSchema schema("Props", "");
    wxImage big(32, 32);
    big.SetRGB(wxRect(0, 0, 32, 32), 200, 10, 10);
    wxVariant picture;
    wxMakePictureVariantFromImage(picture, big, "schema-icon-16x16", wxBITMAP_TYPE_PNG);
    // SetFacet() is given no separate name, so the variant must carry the one it is looked up by.
    picture.SetName("schema-icon-16x16");
    schema.GetFacets().SetFacet(picture);

    qmSchemaDetailsDlg dialog(&schema, nullptr);
    // The dialog is never run modally here, so its controls are filled by an explicit call.
    dialog.TransferDataToWindow();
    EXPECT_EQ(dialog.GetPictureCtrl()->GetBitmap().GetSize(), wxSize(16, 16));
    wxPictureVariantData* stored = wxGetPictureVariantData(*schema.GetFacets().FindFacet("schema-icon-16x16"));
    ASSERT_NE(stored, nullptr);
    wxImage kept;
    // The image is loaded again from the stored block. It still measures 32 by 32, so the scaling
    // to 16 touched only the displayed bitmap.
    ASSERT_TRUE(stored->GetImageBlock().Load(kept));
    EXPECT_EQ(kept.GetSize(), wxSize(32, 32));
}

TEST(SchemaEditorDialog, DetailsButtonOpensSchemaDetailsOnTheWorkingCopy)
{
    wbSchema schema("Props", "");
    qmDialogAnswerer answerer;
    answerer.Answer(SchemaDetailsAnswer("prop", "props", wxID_OK));
    RecordingStructureHelp help;

    // The first editor has all flags but the details one, the second has that flag alone. Together
    // they show that this flag by itself decides whether the button is enabled.
    qmSchemaEditorDialog plain(wbSCHEMA_EDITOR_ALL & ~wbSCHEMA_EDITOR_DETAILS, &schema, nullptr);
    EXPECT_FALSE(StructureControlEnabled(&plain, wbSchemaEditorDialog::ID_MORE));

    qmSchemaEditorDialog editor(wbSCHEMA_EDITOR_DETAILS, &schema, nullptr);
    ASSERT_TRUE(StructureControlEnabled(&editor, wbSchemaEditorDialog::ID_MORE));
    qmClickButton(&editor, wbSchemaEditorDialog::ID_MORE);
    EXPECT_EQ(answerer.GetShownCount(), 1u);
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
    EXPECT_EQ(editor.GetSchema()->GetFacets().GetFacetString("record-term-plural"), "props");

    qmClickButton(&editor, wxID_HELP);
    EXPECT_EQ(help.m_topics, std::vector<int>{1081});
}

TEST(SchemasEditorDialog, OpensTheOutlinesSchemaEditorAndItsOwnHelp)
{
    wbSchemas schemas;
    schemas.AddSchema(new wbSchema("Props", ""));
    qmSchemasEditorDialog dialog(wbSCHEMA_EDITOR_ALL, schemas, nullptr);
    RecordingStructureHelp help;
    qmDialogAnswerer answerer;
    bool outlineEditor = false;
    answerer.Answer([&outlineEditor](wxDialog* shown) -> int {
        // The cast gives null for a plain wbSchemaEditorDialog, so the flag is set only if the
        // outline's own class was opened. Cancel is enough as an answer, since no edit is checked.
        outlineEditor = wxDynamicCast(shown, qmSchemaEditorDialog) != nullptr;
        return wxID_CANCEL;
    });

    // An entry is selected first so that the edit button has a schema to open.
    SelectStructureEntry(dialog.GetSchemaList(), 0);
    qmClickButton(&dialog, wbSchemasEditorDialog::ID_EDIT_SCHEMA);
    EXPECT_TRUE(outlineEditor);

    qmClickButton(&dialog, wxID_HELP);
    EXPECT_EQ(help.m_topics, std::vector<int>{1080});
}

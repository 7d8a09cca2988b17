/*
 * Checks the two sources of toolbar pictures: a list that is filled once and looked up by id, and
 * an art provider that answers the toolkit's requests for the help viewer. Both signal an unknown
 * id with a bitmap that is not Ok, not with an error. The last step compares pixels to show that
 * the two share a picture.
 */
#include "app/artwork.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

TEST(ArtworkList, AnswersEveryIdOfTheTableWithItsOwnPictureUntilCleared)
{
    // The order counts, because the loop below compares this list with qmArtworkIds index by
    // index. A new id goes in at the same position in both, and the counts of 26 change with it.
    const char* const ids[] = {
        "qmART_OPEN_SMALL", "qmART_SAVE_SMALL", "qmART_NEW_SMALL", "qmART_COPY_SMALL", "qmART_CUT_SMALL",
        "qmART_PASTE_SMALL", "qmART_CLEAR_SMALL", "qmART_UNDO_SMALL", "qmART_REDO_SMALL", "qmART_PRINT_SMALL",
        "qmART_PREVIEW_SMALL", "qmART_PREFERENCES_SMALL", "qmART_RICHTEXT_BOLD_SMALL", "qmART_RICHTEXT_ITALIC",
        "qmART_RICHTEXT_UNDERLINE", "qmART_RICHTEXT_TEXT_PROPERTIES", "qmART_RICHTEXT_LEFT_ALIGN",
        "qmART_RICHTEXT_CENTRE_ALIGN", "qmART_RICHTEXT_RIGHT_ALIGN", "qmART_RICHTEXT_LINESPACING_SINGLE",
        "qmART_RICHTEXT_LINESPACING_HALF", "qmART_RICHTEXT_LINESPACING_DOUBLE", "qmART_RICHTEXT_INDENT_LESS",
        "qmART_RICHTEXT_INDENT_MORE", "qmART_RICHTEXT_BULLETED_LIST", "qmART_RICHTEXT_NUMBERED_LIST",
    };
    qmArtworkList list;
    EXPECT_FALSE(list.GetBitmap("qmART_CUT_SMALL").IsOk());
    list.Fill();
    ASSERT_EQ(26u, list.GetCount());
    std::set<std::string> pictures;
    for (int i = 0; i < 26; ++i)
    {
        EXPECT_EQ(wxString(ids[i]), wxString(qmArtworkIds[i]));
        const wxBitmap bitmap = list.GetBitmap(ids[i]);
        ASSERT_TRUE(bitmap.IsOk()) << ids[i];
        EXPECT_EQ(wxSize(16, 16), bitmap.GetSize()) << ids[i];
        const wxImage image = bitmap.ConvertToImage();
        // The raw colour bytes, 16 * 16 * 3 = 768 for a picture, serve as the key. A set drops
        // equal keys, so two ids with the same picture would make it smaller than 26.
        pictures.insert(std::string(reinterpret_cast<const char*>(image.GetData()), 16 * 16 * 3));
    }
    // Every id has a picture of its own.
    EXPECT_EQ(26u, pictures.size());

    for (const char* other : { "qmart_cut_small", "qmART_CUT", "qmART_RICHTEXT_ITALIC_SMALL", "" })
        EXPECT_FALSE(list.GetBitmap(other).IsOk()) << other;
    EXPECT_EQ(nullptr, list.FindItem("qmART_CUT"));
    EXPECT_EQ("qmART_CUT_SMALL", list.FindItem("qmART_CUT_SMALL")->GetId());

    list.Clear();
    EXPECT_EQ(0u, list.GetCount());
    EXPECT_FALSE(list.GetBitmap("qmART_CUT_SMALL").IsOk());
}

TEST(ArtProvider, GivesTheHelpViewerItsPicturesAndNothingElse)
{
    qmArtProvider provider;
    for (const char* id : { wxART_HELP_SIDE_PANEL, wxART_HELP_SETTINGS, wxART_HELP_BOOK, wxART_HELP_FOLDER,
                            wxART_HELP_PAGE, wxART_PRINT, wxART_FILE_OPEN, wxART_GO_BACK, wxART_GO_FORWARD,
                            wxART_GO_UP, wxART_GO_DOWN, wxART_GO_TO_PARENT })
    {
        const wxBitmap bitmap = provider.CreateBitmap(id, wxART_TOOLBAR, wxDefaultSize);
        ASSERT_TRUE(bitmap.IsOk()) << id;
        EXPECT_EQ(wxSize(16, 16), bitmap.GetSize()) << id;
    }
    // The frame icon depends on the client as well as the id: it is given to the help browser and
    // refused to others.
    EXPECT_TRUE(provider.CreateBitmap(wxART_FRAME_ICON, wxART_HELP_BROWSER, wxDefaultSize).IsOk());
    EXPECT_FALSE(provider.CreateBitmap(wxART_FRAME_ICON, wxART_OTHER, wxDefaultSize).IsOk());
    // An invalid bitmap lets the toolkit go on to ask its other art providers.
    for (const char* id : { wxART_HELP, wxART_GO_HOME, wxART_FILE_SAVE, "wxart_print" })
        EXPECT_FALSE(provider.CreateBitmap(id, wxART_TOOLBAR, wxDefaultSize).IsOk()) << id;

    // The help viewer's file-open picture is the toolbar's "qmART_OPEN_SMALL".
    qmArtworkList list;
    list.Fill();
    const wxImage open = provider.CreateBitmap(wxART_FILE_OPEN, wxART_TOOLBAR, wxDefaultSize).ConvertToImage();
    const wxImage small = list.GetBitmap("qmART_OPEN_SMALL").ConvertToImage();
    // Comparing a fixed 768 bytes needs both pictures to be 16 x 16, which the loops above check.
    EXPECT_EQ(0, memcmp(open.GetData(), small.GetData(), 16 * 16 * 3));
}

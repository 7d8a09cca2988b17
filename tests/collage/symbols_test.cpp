/*
 * Checks the symbol database, the small pictures drawn for the stock symbols and the module that
 * brings them together. The database is filled by hand and asked for symbols by id and by name,
 * the pictures are measured pixel by pixel, and the module is taken from OnInit to OnExit with its
 * symbols, menus and clipboard looked at in between. Ids are handed out in the order of adding,
 * from 20600, which both the database and the module checks rely on.
 */
#include "collage/collageclipboard.h"
#include "collage/collagemodule.h"
#include "collage/collageshapes.h"
#include "collage/collagesymbols.h"
#include "collage/shapehandler.h"
#include "collagetestsupport.h"

#include <wx/image.h>
#include <wx/menu.h>

TEST_F(CollageLibraryTest, SymbolIdsAndLookups)
{
    qmCollageSymbolDatabase database;
    database.AddSymbol(new qmCollageSymbol(wxT("Box"), new qmRectangleShape, wxBitmap()));
    database.AddSymbol(new qmCollageSymbol(wxT("Ring"), new qmCircleShape, wxBitmap()));
    EXPECT_EQ(database.FindSymbol(20600)->GetName(), wxT("Box"));
    EXPECT_EQ(database.FindSymbol(20601)->GetName(), wxT("Ring"));
    // 20602 and 20599 lie just outside the two ids given out, and a miss at either end has to give
    // null.
    EXPECT_EQ(database.FindSymbol(20602), nullptr);
    EXPECT_EQ(database.FindSymbol(20599), nullptr);
    EXPECT_EQ(database.FindSymbolByName(wxT("Ring"))->GetId(), 20601);
    // Names match whole and by case, so neither "ring" nor the prefix "Rin" finds "Ring".
    EXPECT_EQ(database.FindSymbolByName(wxT("ring")), nullptr);
    EXPECT_EQ(database.FindSymbolByName(wxT("Rin")), nullptr);
    // Clearing empties the list but does not rewind the ids: 20600 and 20601 are used up, so the
    // next symbol gets 20602.
    database.ClearSymbols();
    EXPECT_TRUE(database.GetSymbols().empty());
    database.AddSymbol(new qmCollageSymbol(wxT("Again"), new qmRectangleShape, wxBitmap()));
    EXPECT_EQ(database.GetSymbols().front()->GetId(), 20602);

    // The caller owns the bitmap that MakeSymbolBitmap returns, hence the unique_ptr.
    std::unique_ptr<wxBitmap> picture(database.MakeSymbolBitmap(database.GetSymbols().front(), wxSize(24, 24)));
    ASSERT_TRUE(picture && picture->IsOk());
    EXPECT_NE(picture->GetMask(), nullptr);
    const wxImage image = picture->ConvertToImage();
    EXPECT_TRUE(image.IsTransparent(0, 0));
    EXPECT_FALSE(image.IsTransparent(12, 12));
}

TEST_F(CollageLibraryTest, SymbolPicturesAreDrawnToTheirBounds)
{
    // Per picture: the box that holds every black pixel, and a white pixel at the middle.
    const struct
    {
        const char* name;
        // Both ends count as inside: the rectangle's 2 to 21 is 20 pixels wide and its 7 to 16 is
        // 10 high.
        int left, top, right, bottom;
    } pictures[] = {{"Rectangle", 2, 7, 21, 16},
                    {"Rounded rectangle", 2, 7, 21, 16},
                    {"Circle", 3, 3, 21, 21},
                    {"Ellipse", 2, 7, 21, 16},
                    {"Triangle", 1, 4, 21, 18}};
    for (const auto& picture : pictures)
    {
        SCOPED_TRACE(picture.name);
        const wxImage image = qmCollageSymbolPicture(picture.name).ConvertToImage();
        ASSERT_EQ(image.GetWidth(), 24);
        // The start values are inside out, so the first black pixel sets all four edges; a picture
        // without one would keep 24 and -1 and match no row.
        int left = 24, top = 24, right = -1, bottom = -1;
        // Transparency is tested before colour because a masked-out pixel still has a colour,
        // which could be black.
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 24; ++x)
                if (!image.IsTransparent(x, y) && image.GetRed(x, y) == 0)
                {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        EXPECT_EQ(left, picture.left);
        EXPECT_EQ(top, picture.top);
        EXPECT_EQ(right, picture.right);
        EXPECT_EQ(bottom, picture.bottom);
        EXPECT_EQ(image.GetRed(12, 12), 255);
        EXPECT_TRUE(image.IsTransparent(0, 0));
    }
    const wxImage rounded = qmCollageSymbolPicture("Rounded rectangle").ConvertToImage();
    // The corner of the bounds is cut off: (2, 7) is clear while the outline passes through (3, 8)
    // and (4, 7).
    EXPECT_TRUE(rounded.IsTransparent(2, 7));
    EXPECT_EQ(rounded.GetRed(3, 8), 0);
    EXPECT_EQ(rounded.GetRed(4, 7), 0);
}

TEST(CollageModule, StartsWithFiveSymbolsTwoMenusAndAnEmptyClipboard)
{
    qmCollageModule module;
    ASSERT_TRUE(module.OnInit());
    ASSERT_NE(module.GetSymbolDatabase(), nullptr);
    const auto& symbols = module.GetSymbolDatabase()->GetSymbols();
    const char* names[] = {"Rectangle", "Rounded rectangle", "Circle", "Ellipse", "Triangle"};
    const wxClassInfo* kinds[] = {wxCLASSINFO(qmRectangleShape), wxCLASSINFO(qmRoundedRectangleShape),
                                  wxCLASSINFO(qmCircleShape), wxCLASSINFO(qmEllipseShape),
                                  wxCLASSINFO(qmTriangleShape)};
    ASSERT_EQ(symbols.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(symbols[i]->GetId(), 20600 + static_cast<int>(i));
        EXPECT_EQ(symbols[i]->GetName(), wxString(names[i]));
        // Comparing class info pointers demands the exact class; a cast would also accept a
        // derived one.
        EXPECT_EQ(symbols[i]->GetShape()->GetClassInfo(), kinds[i]);
        EXPECT_NE(wxDynamicCast(symbols[i]->GetShape()->GetEventHandler(), qmShapeEvtHandler), nullptr);
        EXPECT_TRUE(symbols[i]->GetBitmap().IsOk());
    }
    const struct
    {
        wxMenu* menu;
        int first, last;
        const char* firstText;
        const char* lastText;
    } menus[] = {{module.GetShapeMenu(), 20023, 20024, "Edit Shape Properties", "Cut"},
                 {module.GetCollageMenu(), 20025, wxID_SELECTALL, "Edit Collage Properties", "Select All"}};
    for (const auto& entry : menus)
    {
        ASSERT_NE(entry.menu, nullptr);
        ASSERT_EQ(entry.menu->GetMenuItemCount(), 3u);
        EXPECT_EQ(entry.menu->FindItemByPosition(0)->GetId(), entry.first);
        EXPECT_EQ(entry.menu->FindItemByPosition(0)->GetItemLabelText(), wxString(entry.firstText));
        EXPECT_TRUE(entry.menu->FindItemByPosition(1)->IsSeparator());
        EXPECT_EQ(entry.menu->FindItemByPosition(2)->GetId(), entry.last);
        EXPECT_EQ(entry.menu->FindItemByPosition(2)->GetItemLabelText(), wxString(entry.lastText));
    }
    ASSERT_NE(module.GetClipboard(), nullptr);
    EXPECT_FALSE(module.GetClipboard()->HasShapes());
    // symbols and the menu pointers lead into what the module holds, so they must not be used
    // after OnExit, which leaves the getters null.
    EXPECT_TRUE(module.OnExit());
    EXPECT_EQ(module.GetSymbolDatabase(), nullptr);
    EXPECT_EQ(module.GetShapeMenu(), nullptr);
}

/*
 * Keeps the program's small pictures as XPM string arrays and turns them into bitmaps along two
 * separate paths. On the first, Fill walks the toolbar picture table and qmArtworkIds in step, by
 * index, and stores one bitmap per id; GetBitmap later finds it through FindItem. On the second,
 * the toolkit hands an art id to CreateBitmap, which builds a new bitmap from the matching picture
 * at that moment. The two paths share some picture data but no state, so the art provider answers
 * even while the list is empty.
 */
#include "app/artwork.h"

// The pictures are the program's own 16 x 16 artwork in the toolkit's XPM form: each row of characters
// is a row of pixels, "." transparent.
namespace
{
// The first string gives width, height, number of colours and characters per pixel, so "16 16 4 1"
// must be followed by 4 colour strings and 16 rows of 16 characters, 21 strings in all. The array
// is passed on as a bare pointer, so these numbers are what tells the loader where it ends. Colour
// keys are case-sensitive: "Y" and "y" are two shades. The help viewer's wxART_FILE_OPEN uses this
// picture too, so an edit shows in both places.
const char* const ArtworkPicture_open[] = {
    "16 16 4 1",
    ". c None",
    "Y c #C89820",
    "k c #202020",
    "y c #F0C850",
    "................",
    "................",
    "..kkkk..........",
    ".kyyyyk.........",
    ".kyyyyykkkkkk...",
    ".kyyyyyyyyyyk...",
    ".kyykkkkkkkkkkk.",
    ".kyykYYYYYYYYYk.",
    ".kykYYYYYYYYYk..",
    ".kykYYYYYYYYYk..",
    ".kkYYYYYYYYYk...",
    ".kkYYYYYYYYYk...",
    ".kkkkkkkkkkk....",
    "................",
    "................",
    "................"
};

// Six colours make 1 + 6 + 16 = 23 strings. Another colour needs its own line before the rows and
// the 6 raised to 7; otherwise the last colour line would be read as the first row of pixels.
const char* const ArtworkPicture_save[] = {
    "16 16 6 1",
    ". c None",
    "b c #3060C0",
    "g c #808080",
    "k c #202020",
    "l c #C8C8C8",
    "w c #FFFFFF",
    "................",
    ".kkkkkkkkkkkkk..",
    ".kbkwwwwwwwkbk..",
    ".kbkwwwwwwwkbk..",
    ".kbkwwwwwwwkbk..",
    ".kbkwwwwwwwkbk..",
    ".kbbkkkkkkkbbk..",
    ".kbbbbbbbbbbbk..",
    ".kbbkkkkkkkbbk..",
    ".kbbklkkgglkbk..",
    ".kbbklkkgglkbk..",
    ".kbbklkkgglkbk..",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
    "................"
};

// The sheet is filled with opaque "w" rather than ".", so it stays white whatever the toolbar's
// colour. ArtworkPicture_help_page has the same outline.
const char* const ArtworkPicture_new[] = {
    "16 16 3 1",
    ". c None",
    "k c #202020",
    "w c #FFFFFF",
    "................",
    "..kkkkkkkk......",
    "..kwwwwwwkk.....",
    "..kwwwwwwkwk....",
    "..kwwwwwwkkkk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kwwwwwwwwwk...",
    "..kkkkkkkkkkk...",
    "................",
    "................"
};

// XPM has no layers, so the overlap is drawn flat. Counting from 0, the front sheet starts at row
// 4 with its left edge in column 6 and replaces the rear sheet's pixels there; moving one sheet
// means redrawing the other where they meet.
const char* const ArtworkPicture_copy[] = {
    "16 16 4 1",
    ". c None",
    "g c #808080",
    "k c #202020",
    "w c #FFFFFF",
    "................",
    ".kkkkkkk........",
    ".kwwwwwkk.......",
    ".kwgggwkwk......",
    ".kwwwwkkkkkkk...",
    ".kwgggkwwwwwkk..",
    ".kwwwwkwgggwkwk.",
    ".kwgggkwwwwwkkk.",
    ".kwwwwkwgggggwk.",
    ".kkkkkkwwwwwwwk.",
    "......kwgggggwk.",
    "......kwwwwwwwk.",
    "......kwgggggwk.",
    "......kwwwwwwwk.",
    "......kkkkkkkkk.",
    "................"
};

// The shape mirrors about column 7 and is 11 columns wide, from 2 to 12. An odd width cannot sit
// in the exact middle of 16, so 2 empty columns remain on the left and 3 on the right.
const char* const ArtworkPicture_cut[] = {
    "16 16 3 1",
    ". c None",
    "k c #202020",
    "r c #C83030",
    "................",
    "....k.....k.....",
    "....k.....k.....",
    "....kk...kk.....",
    ".....k...k......",
    ".....kk.kk......",
    "......k.k.......",
    ".......k........",
    "......kkk.......",
    ".....r.k.r......",
    "...rrr...rrr....",
    "..r...r.r...r...",
    "..r...r.r...r...",
    "..r...r.r...r...",
    "...rrr...rrr....",
    "................"
};

// In rows 5 to 13 the sheet reaches column 15, the last one. The picture has no transparent margin
// on that side and cannot be shifted right without losing its edge.
const char* const ArtworkPicture_paste[] = {
    "16 16 6 1",
    ". c None",
    "g c #808080",
    "k c #202020",
    "l c #C8C8C8",
    "o c #B07040",
    "w c #FFFFFF",
    "................",
    ".....kkkk.......",
    ".kkkkgllgkkkk...",
    ".koookkkkooook..",
    ".kooooooooooook.",
    ".koooooookkkkkkk",
    ".kooooooookwwwwk",
    ".kooooooookwgggk",
    ".kooooooookwwwwk",
    ".kooooooookwgggk",
    ".kooooooookwwwwk",
    ".kooooooookwgggk",
    ".kkkkkkkkkkwwwwk",
    "..........kkkkkk",
    "................",
    "................"
};

// The strokes cross at row 7, column 7, and span rows and columns 2 to 12, so the cross has the
// same one-pixel offset from the middle in both directions.
const char* const ArtworkPicture_clear[] = {
    "16 16 2 1",
    ". c None",
    "r c #C83030",
    "................",
    "................",
    "..rr.......rr...",
    "..rrr.....rrr...",
    "...rrr...rrr....",
    "....rrr.rrr.....",
    ".....rrrrr......",
    "......rrr.......",
    ".....rrrrr......",
    "....rrr.rrr.....",
    "...rrr...rrr....",
    "..rrr.....rrr...",
    "..rr.......rr...",
    "................",
    "................",
    "................"
};

// These rows and those of ArtworkPicture_redo are exact mirrors: a pixel in column c here is in
// column 15 - c there. The tip in row 5, for example, is in column 1 here and in column 14 there.
const char* const ArtworkPicture_undo[] = {
    "16 16 2 1",
    ". c None",
    "b c #3060C0",
    "................",
    "................",
    "....b...........",
    "...bb...........",
    "..bbbbbbbbb.....",
    ".bbbbbbbbbbbb...",
    "..bbbbbbbbbbbb..",
    "...bb......bbb..",
    "....b.......bb..",
    "............bb..",
    "...........bbb..",
    ".........bbbb...",
    "........bbbb....",
    "................",
    "................",
    "................"
};

// Nothing derives these rows from the undo picture, so a change to one arrow has to be mirrored by
// hand in the other to keep the pair matching.
const char* const ArtworkPicture_redo[] = {
    "16 16 2 1",
    ". c None",
    "b c #3060C0",
    "................",
    "................",
    "...........b....",
    "...........bb...",
    ".....bbbbbbbbb..",
    "...bbbbbbbbbbbb.",
    "..bbbbbbbbbbbb..",
    "..bbb......bb...",
    "..bb.......b....",
    "..bb............",
    "..bbb...........",
    "...bbbb.........",
    "....bbbb........",
    "................",
    "................",
    "................"
};

// "G" colours a single pixel, at row 7, column 12, yet needs a full colour line and counts towards
// the 6. The help viewer's wxART_PRINT uses this picture as well as the toolbar.
const char* const ArtworkPicture_print[] = {
    "16 16 6 1",
    ". c None",
    "G c #309040",
    "g c #808080",
    "k c #202020",
    "l c #C8C8C8",
    "w c #FFFFFF",
    "................",
    ".....kkkkkkk....",
    ".....kwwwwwk....",
    ".....kwgggwk....",
    ".....kwwwwwk....",
    "..kkkkkkkkkkkk..",
    ".kllllllllllllk.",
    ".kllllllllllGlk.",
    ".kllllllllllllk.",
    ".kkkkkkkkkkkkkk.",
    ".kgkwwwwwwwwkgk.",
    "..kkwgggggwwkk..",
    "....kwwwwwwwk...",
    "....kkkkkkkkk...",
    "................",
    "................"
};

// The lens is opaque, "B" with one "w" at row 7, column 7 as its highlight, so it hides the grey
// text lines behind it instead of letting them show through.
const char* const ArtworkPicture_preview[] = {
    "16 16 5 1",
    ". c None",
    "B c #90B0E8",
    "g c #808080",
    "k c #202020",
    "w c #FFFFFF",
    "................",
    ".kkkkkkkkk......",
    ".kwwwwwwwkk.....",
    ".kwgggggwkwk....",
    ".kwwwwwwwkkkk...",
    ".kwgggkkkkwwk...",
    ".kwwwkBBBBkwk...",
    ".kwggkBwBBkwk...",
    ".kwwwkBBBBkwk...",
    ".kwgggkkkkkwk...",
    ".kwwwwwwwwkkk...",
    ".kwggggggwwkkk..",
    ".kkkkkkkkkkk.kk.",
    "..............k.",
    "................",
    "................"
};

// The hole in the middle is transparent, so the background shows through it. Rows 8 to 14 repeat
// rows 1 to 7 in reverse order; a change to row 3 therefore belongs in row 12 too, or the wheel
// becomes lopsided.
const char* const ArtworkPicture_preferences[] = {
    "16 16 4 1",
    ". c None",
    "g c #808080",
    "k c #202020",
    "l c #C8C8C8",
    "................",
    ".......gg.......",
    "...gg.gkkg.gg...",
    "...gkgkllkgkg...",
    "....kllllllk....",
    "..ggllkkkkllgg..",
    "..kllk....kllk..",
    "..gkk......kkg..",
    "..gkk......kkg..",
    "..kllk....kllk..",
    "..ggllkkkkllgg..",
    "....kllllllk....",
    "...gkgkllkgkg...",
    "...gg.gkkg.gg...",
    ".......gg.......",
    "................"
};

// Two colours give 1 + 2 + 16 = 19 strings. The upright is three pixels wide, columns 4 to 6,
// against two for the uprights of the underlined letter, which is what makes it look heavy at this
// size.
const char* const ArtworkPicture_bold[] = {
    "16 16 2 1",
    ". c None",
    "k c #202020",
    "................",
    "................",
    "...kkkkkkkk.....",
    "....kkk..kkk....",
    "....kkk...kkk...",
    "....kkk...kkk...",
    "....kkk..kkk....",
    "....kkkkkkk.....",
    "....kkk..kkkk...",
    "....kkk...kkkk..",
    "....kkk...kkkk..",
    "....kkk..kkkk...",
    "...kkkkkkkkk....",
    "................",
    "................",
    "................"
};

// The slant comes from moving the three-pixel stroke one column left every two rows: it covers
// columns 8 to 10 in row 3 and columns 4 to 6 in row 11.
const char* const ArtworkPicture_italic[] = {
    "16 16 2 1",
    ". c None",
    "k c #202020",
    "................",
    "................",
    ".......kkkkk....",
    "........kkk.....",
    "........kkk.....",
    ".......kkk......",
    ".......kkk......",
    "......kkk.......",
    "......kkk.......",
    ".....kkk........",
    ".....kkk........",
    "....kkk.........",
    "...kkkkk........",
    "................",
    "................",
    "................"
};

// Row 11 stays blank to keep the bar in row 12 apart from the letter. The bar covers columns 3 to
// 12, the same width as the top of the letter.
const char* const ArtworkPicture_underline[] = {
    "16 16 2 1",
    ". c None",
    "k c #202020",
    "................",
    "...kkkk..kkkk...",
    "....kk....kk....",
    "....kk....kk....",
    "....kk....kk....",
    "....kk....kk....",
    "....kk....kk....",
    "....kk....kk....",
    "....kk....kk....",
    "....kkk..kkk....",
    ".....kkkkkk.....",
    "................",
    "...kkkkkkkkkk...",
    "................",
    "................",
    "................"
};

// The red band takes rows 12 and 13 and runs from column 2 to 13, as wide as the letter's feet in
// row 10, with row 11 blank between them.
const char* const ArtworkPicture_text_properties[] = {
    "16 16 3 1",
    ". c None",
    "k c #202020",
    "r c #C83030",
    "................",
    ".......kk.......",
    "......kkkk......",
    "......kkkk......",
    ".....kk..kk.....",
    ".....kk..kk.....",
    "....kk....kk....",
    "....kkkkkkkk....",
    "...kk......kk...",
    "...kk......kk...",
    "..kkkk....kkkk..",
    "................",
    "..rrrrrrrrrrrr..",
    "..rrrrrrrrrrrr..",
    "................",
    "................"
};

// The three alignment pictures share their long lines, columns 2 to 13 in rows 2, 6, 10 and 14,
// and differ just in where the 8-pixel lines of rows 4, 8 and 12 start. Here they start at column
// 2, level with the long ones.
const char* const ArtworkPicture_left_align[] = {
    "16 16 2 1",
    ". c None",
    "k c #202020",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkk......",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkk......",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkk......",
    "................",
    "..kkkkkkkkkkkk..",
    "................"
};

// The short lines start at column (16 - 8) / 2 = 4 and end at column 11, which leaves two pixels
// free on either side of them within the long lines.
const char* const ArtworkPicture_centre_align[] = {
    "16 16 2 1",
    ". c None",
    "k c #202020",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "....kkkkkkkk....",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "....kkkkkkkk....",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "....kkkkkkkk....",
    "................",
    "..kkkkkkkkkkkk..",
    "................"
};

// The short lines start at column 6, so that their 8 pixels end at column 13 together with the
// long lines.
const char* const ArtworkPicture_right_align[] = {
    "16 16 2 1",
    ". c None",
    "k c #202020",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "......kkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "......kkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "......kkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................"
};

// The three spacing pictures fill the same rows, 1 to 13, and show the spacing by the distance
// between lines: 2 rows here, 3 in the half picture and 4 in the double one, which keeps the
// proportion 1 to 1.5 to 2. This one therefore has 12 / 2 + 1 = 7 lines.
const char* const ArtworkPicture_linespacing_single[] = {
    "16 16 2 1",
    ". c None",
    "k c #202020",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "................"
};

// One and a half times the single distance: a line every 3 rows, at 1, 4, 7, 10 and 13.
const char* const ArtworkPicture_linespacing_half[] = {
    "16 16 2 1",
    ". c None",
    "k c #202020",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "................"
};

// Twice the single distance: a line every 4 rows, at 1, 5, 9 and 13.
const char* const ArtworkPicture_linespacing_double[] = {
    "16 16 2 1",
    ". c None",
    "k c #202020",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "................"
};

// The text lines are the same as in ArtworkPicture_indent_more, so the arrow alone tells the two
// apart. Its tip is in row 5, column 0, pointing away from the indented lines, which start at
// column 7.
const char* const ArtworkPicture_indent_less[] = {
    "16 16 3 1",
    ". c None",
    "b c #3060C0",
    "k c #202020",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..b....kkkkkkk..",
    ".bb.............",
    "bbbbb..kkkkkkk..",
    ".bb.............",
    "..b....kkkkkkk..",
    "................",
    ".......kkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "................"
};

// The arrow's tip is in row 5, column 5, which leaves column 6 empty between it and the indented
// line.
const char* const ArtworkPicture_indent_more[] = {
    "16 16 3 1",
    ". c None",
    "b c #3060C0",
    "k c #202020",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..b....kkkkkkk..",
    "..bb............",
    ".bbbbb.kkkkkkk..",
    "..bb............",
    "..b....kkkkkkk..",
    "................",
    ".......kkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "..kkkkkkkkkkkk..",
    "................",
    "................"
};

// Each bullet is two rows high and its text line lies level with the lower row, at 3, 7 and 11.
const char* const ArtworkPicture_bulleted_list[] = {
    "16 16 3 1",
    ". c None",
    "b c #3060C0",
    "k c #202020",
    "................",
    "................",
    "..bb............",
    "..bb..kkkkkkkk..",
    "................",
    "................",
    "..bb............",
    "..bb..kkkkkkkk..",
    "................",
    "................",
    "..bb............",
    "..bb..kkkkkkkk..",
    "................",
    "................",
    "................",
    "................"
};

// The text lines are in the same rows and columns as in the bulleted picture, so the two buttons
// match. The figures fill rows 1 to 12 of columns 1 to 3 with no blank row between them, so none
// can grow taller without moving the others.
const char* const ArtworkPicture_numbered_list[] = {
    "16 16 3 1",
    ". c None",
    "b c #3060C0",
    "k c #202020",
    "................",
    "..b.............",
    ".bb.............",
    "..b...kkkkkkkk..",
    "..b.............",
    ".bbb............",
    ".bb.............",
    "...b..kkkkkkkk..",
    "..b.............",
    ".bbb............",
    ".bbb............",
    "...b..kkkkkkkk..",
    ".bbb............",
    "................",
    "................",
    "................"
};

// Column 6 divides the 4-pixel panel from the 7-pixel page; widening one side has to narrow the
// other to keep each row at 16 characters.
const char* const ArtworkPicture_help_side_panel[] = {
    "16 16 5 1",
    ". c None",
    "B c #90B0E8",
    "g c #808080",
    "k c #202020",
    "w c #FFFFFF",
    "................",
    ".kkkkkkkkkkkkkk.",
    ".kBBBBkwwwwwwwk.",
    ".kBBBBkwwwwwwwk.",
    ".kkkkkkkkkkkkkk.",
    ".kBgBBkwgggggwk.",
    ".kBBBBkwwwwwwwk.",
    ".kBgBBkwgggggwk.",
    ".kBBBBkwwwwwwwk.",
    ".kBgBBkwgggggwk.",
    ".kBBBBkwwwwwwwk.",
    ".kBgBBkwgggggwk.",
    ".kBBBBkwwwwwwwk.",
    ".kkkkkkkkkkkkkk.",
    "................",
    "................"
};

// "G" and "g" are different colours here, green for the boxes and grey for the text, so changing
// the case of a letter changes the picture.
const char* const ArtworkPicture_help_settings[] = {
    "16 16 5 1",
    ". c None",
    "G c #309040",
    "g c #808080",
    "k c #202020",
    "w c #FFFFFF",
    "................",
    "................",
    "..kkkkkkkkkkkk..",
    "..kwwwwwwwwwwk..",
    "..kwGGwwwwwwwk..",
    "..kwGGwgggggwk..",
    "..kwwwwwwwwwwk..",
    "..kwwwwwwwwwwk..",
    "..kwGGwwwwwwwk..",
    "..kwGGwgggggwk..",
    "..kwwwwwwwwwwk..",
    "..kkkkkkkkkkkk..",
    "................",
    "................",
    "................",
    "................"
};

// Answers both wxART_HELP_BOOK and wxART_HELP_FOLDER, so the two look alike in the help viewer and
// an edit changes both.
const char* const ArtworkPicture_help_book[] = {
    "16 16 4 1",
    ". c None",
    "b c #3060C0",
    "k c #202020",
    "w c #FFFFFF",
    "................",
    "...kkkkkkkkkk...",
    "..kbbbbbbbbbbk..",
    "..kbbbbbbbbbbk..",
    "..kbbkkkkkkbbk..",
    "..kbbbbbbbbbbk..",
    "..kbbkkkkkkbbk..",
    "..kbbbbbbbbbbk..",
    "..kbbbbbbbbbbk..",
    "..kbbbbbbbbbbk..",
    "..kbbbbbbbbbbk..",
    "..kbbbbbbbbbbk..",
    "..kkkkkkkkkkkk..",
    "..kwwwwwwwwwwk..",
    "...kkkkkkkkkkk..",
    "................"
};

// The outline of ArtworkPicture_new with grey text in the even rows 4 to 12; it is a separate
// copy, so a new outline has to be drawn in both.
const char* const ArtworkPicture_help_page[] = {
    "16 16 4 1",
    ". c None",
    "g c #808080",
    "k c #202020",
    "w c #FFFFFF",
    "................",
    "..kkkkkkkk......",
    "..kwwwwwwkk.....",
    "..kwwwwwwkwk....",
    "..kwggggwkkkk...",
    "..kwwwwwwwwwk...",
    "..kwgggggggwk...",
    "..kwwwwwwwwwk...",
    "..kwgggggggwk...",
    "..kwwwwwwwwwk...",
    "..kwgggggggwk...",
    "..kwwwwwwwwwk...",
    "..kwgggggwwwk...",
    "..kkkkkkkkkkk...",
    "................",
    "................"
};

// The exact mirror of ArtworkPicture_go_forward, column c here being column 15 - c there: the tip
// is in column 2 here and in column 13 there.
const char* const ArtworkPicture_go_back[] = {
    "16 16 2 1",
    ". c None",
    "b c #3060C0",
    "................",
    "................",
    "................",
    "......b.........",
    ".....bb.........",
    "....bbb.........",
    "...bbbbbbbbbbb..",
    "..bbbbbbbbbbbb..",
    "...bbbbbbbbbbb..",
    "....bbb.........",
    ".....bb.........",
    "......b.........",
    "................",
    "................",
    "................",
    "................"
};

// Kept as its own data rather than flipped at run time, so the mirrored pair has to be edited
// together.
const char* const ArtworkPicture_go_forward[] = {
    "16 16 2 1",
    ". c None",
    "b c #3060C0",
    "................",
    "................",
    "................",
    ".........b......",
    ".........bb.....",
    ".........bbb....",
    "..bbbbbbbbbbb...",
    "..bbbbbbbbbbbb..",
    "..bbbbbbbbbbb...",
    ".........bbb....",
    ".........bb.....",
    ".........b......",
    "................",
    "................",
    "................",
    "................"
};

// Flipped top to bottom this gives ArtworkPicture_go_down: row r here is row 15 - r there, so the
// tip moves from row 2 to row 13.
const char* const ArtworkPicture_go_up[] = {
    "16 16 2 1",
    ". c None",
    "b c #3060C0",
    "................",
    "................",
    ".......b........",
    "......bbb.......",
    ".....bbbbb......",
    "....bbbbbbb.....",
    "...bbbbbbbbb....",
    "......bbb.......",
    "......bbb.......",
    "......bbb.......",
    "......bbb.......",
    "......bbb.......",
    "......bbb.......",
    "......bbb.......",
    "................",
    "................"
};

// The shaft keeps columns 6 to 8 and the tip column 7, as in the up arrow, so the two line up when
// shown side by side.
const char* const ArtworkPicture_go_down[] = {
    "16 16 2 1",
    ". c None",
    "b c #3060C0",
    "................",
    "................",
    "......bbb.......",
    "......bbb.......",
    "......bbb.......",
    "......bbb.......",
    "......bbb.......",
    "......bbb.......",
    "......bbb.......",
    "...bbbbbbbbb....",
    "....bbbbbbb.....",
    ".....bbbbb......",
    "......bbb.......",
    ".......b........",
    "................",
    "................"
};

// The shaft turns into a bar in rows 9 to 11, which is what sets this arrow apart from the plain
// ArtworkPicture_go_up.
const char* const ArtworkPicture_go_to_parent[] = {
    "16 16 2 1",
    ". c None",
    "b c #3060C0",
    "................",
    "................",
    ".....b..........",
    "....bbb.........",
    "...bbbbb........",
    "..bbbbbbb.......",
    "....bbb.........",
    "....bbb.........",
    "....bbb.........",
    "....bbbbbbbbbb..",
    "....bbbbbbbbbb..",
    "....bbbbbbbbbb..",
    "................",
    "................",
    "................",
    "................"
};

// Missing from the table below on purpose of its use: CreateBitmap returns it for one pairing of
// id and client, and a table entry holds no client.
const char* const ArtworkPicture_help_frame_icon[] = {
    "16 16 4 1",
    ". c None",
    "B c #90B0E8",
    "k c #202020",
    "w c #FFFFFF",
    "................",
    ".....kkkkkk.....",
    "...kkBBBBBBkk...",
    "..kBBBBBBBBBBk..",
    "..kBBBwwwwBBBk..",
    ".kBBBwwBBwwBBBk.",
    ".kBBBBBBBwwBBBk.",
    ".kBBBBBBwwBBBBk.",
    ".kBBBBBwwBBBBBk.",
    ".kBBBBBwwBBBBBk.",
    "..kBBBBBBBBBBk..",
    "..kBBBBwwBBBBk..",
    "...kkBBwwBBkk...",
    ".....kkkkkk.....",
    "................",
    "................"
};

// Ties an art id to its picture. It owns nothing: both pointers lead to constant data that lives
// as long as the program, so entries can be copied freely.
struct ArtworkPictureOfId
{
    // Compared by its text with the requested id, not by its address.
    const char* id;
    // The first string of an XPM array; its length is known just from the numbers in that string.
    const char* const* picture;
};

// The toolbar pictures, in the order of qmArtworkIds.
const char* const* const kArtworkToolbarPictures[qmARTWORK_ID_COUNT] = {
    ArtworkPicture_open,
    ArtworkPicture_save,
    ArtworkPicture_new,
    ArtworkPicture_copy,
    ArtworkPicture_cut,
    ArtworkPicture_paste,
    ArtworkPicture_clear,
    ArtworkPicture_undo,
    ArtworkPicture_redo,
    ArtworkPicture_print,
    ArtworkPicture_preview,
    ArtworkPicture_preferences,
    ArtworkPicture_bold,
    ArtworkPicture_italic,
    ArtworkPicture_underline,
    ArtworkPicture_text_properties,
    ArtworkPicture_left_align,
    ArtworkPicture_centre_align,
    ArtworkPicture_right_align,
    ArtworkPicture_linespacing_single,
    ArtworkPicture_linespacing_half,
    ArtworkPicture_linespacing_double,
    ArtworkPicture_indent_less,
    ArtworkPicture_indent_more,
    ArtworkPicture_bulleted_list,
    ArtworkPicture_numbered_list,
};

// The help viewer's pictures by the toolkit's art id; print and file open are the toolbar's own.
const ArtworkPictureOfId kArtworkHelpViewerPictures[] = {
    { wxART_HELP_SIDE_PANEL, ArtworkPicture_help_side_panel },
    { wxART_HELP_SETTINGS, ArtworkPicture_help_settings },
    { wxART_HELP_BOOK, ArtworkPicture_help_book },
    { wxART_HELP_FOLDER, ArtworkPicture_help_book },
    { wxART_HELP_PAGE, ArtworkPicture_help_page },
    { wxART_PRINT, ArtworkPicture_print },
    { wxART_FILE_OPEN, ArtworkPicture_open },
    { wxART_GO_BACK, ArtworkPicture_go_back },
    { wxART_GO_FORWARD, ArtworkPicture_go_forward },
    { wxART_GO_UP, ArtworkPicture_go_up },
    { wxART_GO_DOWN, ArtworkPicture_go_down },
    { wxART_GO_TO_PARENT, ArtworkPicture_go_to_parent },
};
}

// The position is the link to the picture: entry 13, "qmART_RICHTEXT_ITALIC", gets entry 13 of
// kArtworkToolbarPictures. A new picture needs an entry at the same place in both arrays and a
// higher qmARTWORK_ID_COUNT. An entry too many does not compile, but one too few leaves a null
// pointer at the end without an error.
const wxChar* const qmArtworkIds[qmARTWORK_ID_COUNT] = {
    wxT("qmART_OPEN_SMALL"),
    wxT("qmART_SAVE_SMALL"),
    wxT("qmART_NEW_SMALL"),
    wxT("qmART_COPY_SMALL"),
    wxT("qmART_CUT_SMALL"),
    wxT("qmART_PASTE_SMALL"),
    wxT("qmART_CLEAR_SMALL"),
    wxT("qmART_UNDO_SMALL"),
    wxT("qmART_REDO_SMALL"),
    wxT("qmART_PRINT_SMALL"),
    wxT("qmART_PREVIEW_SMALL"),
    wxT("qmART_PREFERENCES_SMALL"),
    wxT("qmART_RICHTEXT_BOLD_SMALL"),
    wxT("qmART_RICHTEXT_ITALIC"),
    wxT("qmART_RICHTEXT_UNDERLINE"),
    wxT("qmART_RICHTEXT_TEXT_PROPERTIES"),
    wxT("qmART_RICHTEXT_LEFT_ALIGN"),
    wxT("qmART_RICHTEXT_CENTRE_ALIGN"),
    wxT("qmART_RICHTEXT_RIGHT_ALIGN"),
    wxT("qmART_RICHTEXT_LINESPACING_SINGLE"),
    wxT("qmART_RICHTEXT_LINESPACING_HALF"),
    wxT("qmART_RICHTEXT_LINESPACING_DOUBLE"),
    wxT("qmART_RICHTEXT_INDENT_LESS"),
    wxT("qmART_RICHTEXT_INDENT_MORE"),
    wxT("qmART_RICHTEXT_BULLETED_LIST"),
    wxT("qmART_RICHTEXT_NUMBERED_LIST"),
};

// Does not look for an item that already has this id. A second one is stored and counted, but
// FindItem keeps returning the first, so adding again does not replace a picture.
void qmArtworkList::AddItem(const wxString& id, const wxBitmap& bitmap)
{
    // The vector owns the item through its unique_ptr. As each item is allocated by itself, its
    // address stays the same when the vector grows, and a pointer from FindItem lasts until Clear
    // or the end of the list.
    m_items.emplace_back(new qmArtworkItem(id, bitmap));
}

// The returned item still belongs to the list; the caller must not delete it.
qmArtworkItem* qmArtworkList::FindItem(const wxString& id) const
{
    // A plain scan from the front, at most 26 comparisons after one Fill. Going in order of adding
    // is what makes the earliest of two equal ids win.
    for (const auto& item : m_items)
        if (item->GetId() == id)
            return item.get();
    // Reached for an unknown id and also for an empty list, where the loop does not run at all.
    return nullptr;
}

// Returns by value, so the caller's bitmap stays usable after the list has been cleared.
wxBitmap qmArtworkList::GetBitmap(const wxString& id) const
{
    const qmArtworkItem* item = FindItem(id);
    // The test is needed because FindItem gives null for an unknown id; callers get a bitmap to
    // check with IsOk instead of a pointer.
    return item ? item->GetBitmap() : wxNullBitmap;
}

// Does not clear first: a second call would bring the count from 26 to 52 while look-ups still
// found the first set. Creating bitmaps needs the toolkit's graphics to be running, so this cannot
// be called from a static initialiser.
void qmArtworkList::Fill()
{
    // One index serves both arrays, which is why their order must agree.
    for (int i = 0; i < qmARTWORK_ID_COUNT; ++i)
        AddItem(qmArtworkIds[i], wxBitmap(kArtworkToolbarPictures[i]));
}

// The toolkit calls this when a request reaches this provider. The size has no name because it is
// not used: the answer is 16 x 16 whatever was asked for.
wxBitmap qmArtProvider::CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize&)
{
    // The client is tested as well, because wxART_FRAME_ICON is a general id. With another client
    // the request goes on to the table, finds no entry there and ends as the null bitmap.
    if (id == wxART_FRAME_ICON && client == wxART_HELP_BROWSER)
        return wxBitmap(ArtworkPicture_help_frame_icon);
    // Here the client is not looked at, so a request for wxART_PRINT or an arrow that reaches this
    // provider gets the program's picture even when it comes from outside the help viewer.
    for (const ArtworkPictureOfId& entry : kArtworkHelpViewerPictures)
        if (id == entry.id)
            return wxBitmap(entry.picture);
    // An invalid bitmap is how a provider declines, and the toolkit then asks the next one.
    return wxNullBitmap;
}

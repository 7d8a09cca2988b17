/*
 * Builds the Characters, Locations and Story schemas from static column tables, and matches text
 * against character names and transition keywords. CreateDefaultSchemas calls DefaultSchemaMake
 * once per table, which adds the columns and fetches an icon that is drawn from character rows,
 * encoded as PNG through SetSchemaIcon and then cached. The keyword matching depends on a shared
 * pointer: until qmSetPlotweaveKeywordLists has installed lists, MatchTransitionIn and
 * MatchTransitionOut answer false. GetStoryPropertyColumns reads the static Story table directly,
 * so the column names there serve as data for it too.
 */
#include "outline/model/defaultschemas.h"

#include "foundation/files/streamcopy.h"
#include "outline/model/document.h"
#include "recorddb/schema.h"
#include "images/imageblock.h"
#include "values/picturevariant.h"

#include <wx/image.h>
#include <wx/intl.h>

namespace
{
// One column of a built-in schema. Choices, when there are any, end with a null entry; the choices and the
// default of a choice column go through the translation catalogue when the schema is built.
struct DefaultSchemaColumn
{
    // Compared with the schema's key column in DefaultSchemaMake, and with the "property-" prefix
    // in GetStoryPropertyColumns; renaming a column can affect both.
    const char* name;
    const char* displayName;
    int constraint;
    // Must not be null: for a choice column the first character is read to see whether there is a
    // default. Use "" for none.
    const char* defaultText;
    const char* help;
    // Null makes a plain string column; a list makes a choice column, whatever the constraint
    // says.
    const char* const* choices;
};

// wxTRANSLATE only marks a string for extraction and leaves it in English, since static data is
// set up before a language is chosen. The closing null is what stops
// DefaultSchemaTranslatedChoices; without it the loop would run past the array.
const char* const DefaultSchemaGenders[] = {wxTRANSLATE("Male"), wxTRANSLATE("Female"), wxTRANSLATE("Other"),
                                             nullptr};
const char* const DefaultSchemaSexualities[] = {wxTRANSLATE("Heterosexual"), wxTRANSLATE("Homosexual"),
                                                wxTRANSLATE("Bisexual"), wxTRANSLATE("Asexual"),
                                                wxTRANSLATE("Not important"), nullptr};
const char* const DefaultSchemaLocationTypes[] = {wxTRANSLATE("Family home"), wxTRANSLATE("Office"),
                                                  wxTRANSLATE("Public building"), wxTRANSLATE("Countryside"),
                                                  wxTRANSLATE("Urban exterior"), nullptr};
const char* const DefaultSchemaFormats[] = {wxTRANSLATE("Screenplay"), wxTRANSLATE("Play"), wxTRANSLATE("TV series"),
                                            wxTRANSLATE("TV pilot"), wxTRANSLATE("TV film"), wxTRANSLATE("Radio play"),
                                            wxTRANSLATE("Novel"), wxTRANSLATE("Short story"),
                                            wxTRANSLATE("Children's book"), nullptr};
// The order here is the order in which the choices are handed to the column.
const char* const DefaultSchemaGenres[] = {
    wxTRANSLATE("Detective"), wxTRANSLATE("Thriller"), wxTRANSLATE("Romance"), wxTRANSLATE("Comedy drama"),
    wxTRANSLATE("Romantic comedy"), wxTRANSLATE("Situation comedy"), wxTRANSLATE("Western"),
    wxTRANSLATE("Science fiction"), wxTRANSLATE("Fantasy"), wxTRANSLATE("Teenage"), wxTRANSLATE("Children"),
    wxTRANSLATE("Film noir"), wxTRANSLATE("Disaster movie"), wxTRANSLATE("Road movie"), wxTRANSLATE("Horror"),
    wxTRANSLATE("Action adventure"), wxTRANSLATE("Period drama"), wxTRANSLATE("Other"), nullptr};

const int DefaultSchemaNone = wbCONSTRAINT_NONE;
const int DefaultSchemaChoice = wbCONSTRAINT_EDITABLE_CHOICE;
const int DefaultSchemaMultiline = wbCONSTRAINT_MULTILINE;

// Rows become columns in this order. "character-name" is also the key column passed in
// CreateDefaultSchemas, so the two must change together. A choice default such as "Male" should be
// spelled exactly as in its list: both are then translated from the same text and the default
// stays one of the choices.
const DefaultSchemaColumn DefaultSchemaCharacterColumns[] = {
    {"character-name", "First name", DefaultSchemaNone, "", "Your character's first name.", nullptr},
    {"character-name-last", "Last name", DefaultSchemaNone, "", "Your character's last name.", nullptr},
    {"character-gender", "Gender", DefaultSchemaChoice, wxTRANSLATE("Male"), "Your character's gender.",
     DefaultSchemaGenders},
    {"character-sexuality", "Sexuality", DefaultSchemaChoice, wxTRANSLATE("Heterosexual"),
     "Your character's sexual orientation.", DefaultSchemaSexualities},
    {"character-age", "Age", DefaultSchemaNone, "", "Your character's approximate age.", nullptr},
    {"character-dob", "Date of birth", DefaultSchemaNone, "", "Your character's date of birth.", nullptr},
    {"character-appearance", "Physical appearance", DefaultSchemaMultiline, "",
     "Your character's physical appearance: hair colour, weight, and any other relevant features.", nullptr},
    {"character-spirituality", "Spirituality", DefaultSchemaMultiline, "",
     "Your character's religious leanings, or other spiritual characteristics.", nullptr},
    {"character-personality", "Personality", DefaultSchemaMultiline, "",
     "Your character's personality: sulky, sunny, fiery...", nullptr},
    {"character-likes", "Likes", DefaultSchemaMultiline, "", "Your character's likes.", nullptr},
    {"character-dislikes", "Dislikes", DefaultSchemaMultiline, "", "Your character's dislikes.", nullptr},
    {"character-strengths", "Greatest strengths", DefaultSchemaMultiline, "",
     "Your character's greatest strengths, such as loyalty or sense of humour.", nullptr},
    {"character-weaknesses", "Greatest weaknesses", DefaultSchemaMultiline, "",
     "Your character's greatest weaknesses, such as insecurity, inability to relate to the opposite sex.", nullptr},
    {"character-goal", "Basic goal", DefaultSchemaMultiline, "",
     "Your character's main goal within the story.\n\nFor example, to survive prison, to marry Elizabeth, to find "
     "personal peace.",
     nullptr},
    {"character-desires", "Desires", DefaultSchemaMultiline, "",
     "Your character's desires (inner goals).\n\nFor example, chasing women, eating chocolate, composing great "
     "music.",
     nullptr},
    {"character-traumas", "Past traumas", DefaultSchemaMultiline, "",
     "Any significant past traumas, that give the character depth and reasons for their behaviour within the "
     "story.\n\nFor example, a car accident, domestic violence, a bad teacher, a public humiliation.",
     nullptr},
    {"character-notes", "Notes", DefaultSchemaMultiline, "", "Further notes about your character.", nullptr},
};

// "location-name" is the key column named in CreateDefaultSchemas and stays visible, unlike the
// key of the Story table.
const DefaultSchemaColumn DefaultSchemaLocationColumns[] = {
    {"location-name", "Name", DefaultSchemaNone, "", "The location name.", nullptr},
    {"location-type", "Type", DefaultSchemaChoice, wxTRANSLATE("Family home"), "The type of location.",
     DefaultSchemaLocationTypes},
    {"location-description", "Description", DefaultSchemaMultiline, "",
     "A description of the location.\n\nFor example:\n\nAn old fashioned Irish bar in a run-down area of the city, "
     "O'Reilly's Tavern always smells of stale beer.",
     nullptr},
    {"location-function", "Function", DefaultSchemaMultiline, "",
     "The function of the location in the story.\n\nExamples:\n\nWhere the hero hangs out.\n\nCommunity meeting "
     "place.\n\nThe murderer's hideout.",
     nullptr},
    {"location-notes", "Notes", DefaultSchemaMultiline, "", "Further notes about this location.", nullptr},
};

// The name prefix sorts the rows: "property-" columns are reported by GetStoryPropertyColumns,
// while "story-name" and the "project-" columns are not. "story-name" is the key and is hidden by
// DefaultSchemaMake. Format and Genre have choices but start empty, so no choice is preset.
const DefaultSchemaColumn DefaultSchemaStoryColumns[] = {
    {"story-name", "Story", DefaultSchemaNone, "", "A dummy field to provide a key for this single-record table.",
     nullptr},
    {"project-name", "Name", DefaultSchemaNone, "", "The name of your project.", nullptr},
    {"project-author", "Author", DefaultSchemaNone, "", "Your name.", nullptr},
    {"project-copyright", "Copyright Line", DefaultSchemaNone, "", "A copyright message for your reports.", nullptr},
    {"project-author-address", "Author Address", DefaultSchemaMultiline, "", "Your address.", nullptr},
    {"project-description", "Description", DefaultSchemaMultiline, "", "A brief description of the project.",
     nullptr},
    {"property-format", "Format", DefaultSchemaChoice, "",
     "This is the broad kind of fiction you're writing, such as screenplay, novel, short story.\n\nYou can select "
     "from drop-down list of alternatives, or type the format name.",
     DefaultSchemaFormats},
    {"property-genre", "Genre", DefaultSchemaChoice, "",
     "This is the style of fiction you're writing, such as detective, romance, fantasy.\n\nYou can select from "
     "drop-down list of alternatives, or type the genre name.",
     DefaultSchemaGenres},
    {"property-concept", "Concept", DefaultSchemaMultiline, "", "The basic idea for your story.", nullptr},
    {"property-setting", "Setting", DefaultSchemaMultiline, "",
     "Where and when the story is set. Is it amongst the working classes of nineteen-thirties Paris, or in an "
     "upmarket suburb of San Francisco in the here and now? Or even the far side of the moon. Setting and period "
     "add as much to a story as well-drawn characters and it is worth spending time and thought making the world "
     "of a story as convincing and as enjoyable as possible.",
     nullptr},
    {"property-theme", "Theme", DefaultSchemaMultiline, "",
     "Is there a fundamental theme or subject that underlies the story? For example, forbidden love, jealousy, "
     "overcoming loss, revenge, coming of age, self-discovery, obsession, the pursuit of justice.",
     nullptr},
    {"property-impact", "Impact", DefaultSchemaMultiline, "",
     "What sort of impact might the story have? Is it a gigantic block buster designed to keep the audience on the "
     "edge of their seats or a quiet, elegaic piece designed to speak personally to the reader?",
     nullptr},
    {"property-outcome", "Outcome", DefaultSchemaMultiline, "",
     "What will be the state of affairs at the end of the story? Will the hero get the girl of his dreams? Does the "
     "platoon of soldiers sucessfully complete their mission and come home in a blaze of glory or do they all die "
     "futile deaths?",
     nullptr},
    {"property-audience", "Audience", DefaultSchemaMultiline, "",
     "The audience of the story. For example, 15-30 year olds; middle brow; middle aged.", nullptr},
    {"property-pitch", "Pitch", DefaultSchemaMultiline, "",
     "Try summing up the story in a pithy sentence - a really useful tool for marketing when your story is "
     "finished!\n\nFor example:\n\nA lonely, neglected child discovers he is a wizard. (Harry Potter)\n\nAn "
     "eccentric Belgian detective solves a puzzling murder on board the Orient Express. (Murder on the Orient "
     "Express)\n\nPowerlust and ambition drives a Scottish aristocrat to commit a series of horrible crimes. "
     "(Macbeth)",
     nullptr},
    {"property-notes", "Notes", DefaultSchemaMultiline, "", "Any further notes relevant to your story.", nullptr},
};

// The icons as rows of 16 characters: '.' transparent, '#' black, '_' white, and for the Characters icon
// 'a' (black) to 't' (white) for its twenty shades of grey.
const char* const DefaultSchemaCharacterIcon[16] = {
    "......dcccd.....", ".....cbbbbbc....", "....cbeggfebc...", "....bfjlmlkfb...", "....bgkoqplgb...",
    "....bgkprqlgb...", "....cfjnpnkfc...", ".....dhjkjhd....", "......ehhhe.....", "....dfhjkjhfd...",
    "...dhjmoqomjhd..", "..chkmprtrpmkhc.", "..dhknqsssqnkhd.", "..dilnqrsrqnlid.", "..eijmoppponjie.",
    "..aaaaaaaaaaaaa.",
};
const char* const DefaultSchemaLocationIcon[16] = {
    ".......##.......", "......#__#......", ".....#____#.....", "....#______#....", "...#________#...",
    "..#__________#..", ".#____________#.", "################", "..#__________#..", "..#_##____##_#..",
    "..#_##____##_#..", "..#__________#..", "..#____##____#..", "..#____##____#..", "..#____##____#..",
    "..############..",
};
const char* const DefaultSchemaStoryIcon[16] = {
    "..###########...", "..#_________##..", "..#_________#_#.", "..#_#####___####", "..#____________#",
    "..#_#########__#", "..#____________#", "..#_#######____#", "..#____________#", "..#_#########__#",
    "..#____________#", "..#_######_____#", "..#____________#", "..#____________#", "..#____________#",
    "..##############",
};

// Draws a 16 by 16 image with one character per pixel. A '#', or any character without a branch of
// its own, keeps the starting values and comes out opaque black.
wxImage DefaultSchemaIconFromRows(const char* const rows[16])
{
    wxImage image(16, 16);
    // SetAlpha needs an alpha channel, and a new wxImage has none.
    image.InitAlpha();
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
        {
            // Row lengths are not checked, so every row of an icon must hold at least 16
            // characters.
            const char code = rows[y][x];
            unsigned char grey = 0;
            unsigned char alpha = 255;
            if (code == '.')
                alpha = 0;
            else if (code == '_')
                grey = 255;
            else if (code >= 'a' && code <= 't')
                grey = static_cast<unsigned char>((code - 'a') * 255 / 19);
            image.SetRGB(x, y, grey, grey, grey);
            image.SetAlpha(x, y, alpha);
        }
    return image;
}

// Translates at call time, so the language active when the schema is built decides the texts. A
// null list gives an empty array.
wxArrayString DefaultSchemaTranslatedChoices(const char* const* choices)
{
    wxArrayString result;
    for (; choices && *choices; ++choices)
        result.Add(wxGetTranslation(*choices));
    return result;
}

// The icons are encoded once: every new or opened document builds the three schemas. Each facet gets a
// picture of its own, so that editing one schema's icon never reaches another's.
wxVariant DefaultSchemaIconFacet(int which)
{
    // Lives until the program ends and is indexed by the icon number without a range check, so
    // which must be 0, 1 or 2.
    static wxImageBlock blocks[3];
    // Filled on the first request for each icon. If no picture facet comes back below, the block
    // stays empty and the next call tries again.
    if (!blocks[which].Ok())
    {
        // A throwaway schema lets the icon go through the same PNG encoding as any other schema
        // icon; only the resulting image block is kept.
        wbSchema scratch;
        SetSchemaIcon(scratch, qmMakeTableIcon(which));
        // The name must be the one SetSchemaIcon gives the facet, or the lookup finds nothing.
        if (const wxVariant* facet = scratch.GetFacets().FindFacet("schema-icon-16x16"))
            if (const wxPictureVariantData* data = wxGetPictureVariantData(*facet))
                blocks[which] = data->GetImageBlock();
    }
    wxVariant facet;
    wxMakePictureVariant(facet, blocks[which], "schema-icon-16x16");
    // The facet is later passed to SetFacet without a separate name, so the variant has to carry
    // it.
    facet.SetName("schema-icon-16x16");
    return facet;
}

// Taking the array by reference lets the compiler deduce N, so the loop over the columns needs no
// count or end marker; a plain pointer would lose the length. The schema is created with new and
// not kept here, so the caller must hand it on, as CreateDefaultSchemas does to AddSchema.
template <size_t N>
wbSchema* DefaultSchemaMake(const char* name, const char* keyColumn, const wxString& description,
                            const char* recordTerm, int iconIndex, const DefaultSchemaColumn (&columns)[N])
{
    wbSchema* schema = new wbSchema(name, keyColumn);
    schema->SetDescription(description);
    // Story passes null and so gets no record term.
    if (recordTerm)
        schema->GetFacets().SetFacet("record-term-singular", recordTerm);
    schema->GetFacets().SetFacet(DefaultSchemaIconFacet(iconIndex));
    for (const DefaultSchemaColumn& column : columns)
    {
        // The choices pointer picks the branch. For Gender, the default "Male" and the list entry
        // "Male" are both translated and stay equal. An empty default skips the translation,
        // because gettext catalogues keep their header under the empty string. A string column's
        // default is passed on as it is.
        wbColumnDefinition* definition =
            column.choices
                ? schema->AddChoiceColumn(column.name, column.displayName,
                                          column.defaultText[0] ? wxGetTranslation(column.defaultText) : wxString(),
                                          DefaultSchemaTranslatedChoices(column.choices), column.constraint)
                : schema->AddStringColumn(column.name, column.displayName, column.defaultText, column.constraint);
        definition->SetHelp(column.help);
        definition->SetProtected(true);
        // Hides a column only when it is the key column and the schema is "Story": "story-name"
        // fails both comparisons and is hidden, "project-name" passes the first, and
        // "character-name" passes the second. Wrapping in wxString makes this compare the text;
        // two plain char pointers would compare addresses.
        definition->SetVisible(wxString(column.name) != keyColumn || wxString(name) != "Story");
    }
    return schema;
}

// Compares one name of a character or one keyword with the text (both lower case already).
bool DefaultSchemaMatchName(const wxString& name, const wxString& lowerText, bool partial)
{
    // A record with, say, no last name must not count as a match through that blank name.
    if (name.empty())
        return false;
    // The name is lowered here, but the text is used as it comes, so callers must lower it first.
    const wxString lowerName = name.Lower();
    // The partial test looks for the text inside the name, at any position, and not the other way
    // round: "beth" matches "Elizabeth", but "elizabeth bennet" does not.
    return partial ? lowerName.Find(lowerText) != wxNOT_FOUND : lowerName == lowerText;
}

// Ignores case and tries the whole list for an exact match before any partial one. With the
// keywords "CUT TO BLACK" and "CUT TO", the text "cut to" matches the second, although the first
// contains it and comes earlier. On failure matched is left unchanged.
bool DefaultSchemaMatchKeyword(const wxArrayString& keywords, const wxString& text, bool allowPartial,
                               wxString* matched)
{
    if (text.empty())
        return false;
    const wxString lowerText = text.Lower();
    for (const wxString& keyword : keywords)
        if (DefaultSchemaMatchName(keyword, lowerText, false))
        {
            // An exact match returns the caller's own spelling and case.
            if (matched)
                *matched = text;
            return true;
        }
    if (allowPartial)
        for (const wxString& keyword : keywords)
            if (DefaultSchemaMatchName(keyword, lowerText, true))
            {
                // A partial match returns the full keyword as it stands in the list, so the caller
                // can complete the text with it.
                if (matched)
                    *matched = keyword;
                return true;
            }
    return false;
}

// Not owned here: nothing in this code deletes the lists, so whoever installs them must keep them
// alive while they are installed.
qmPlotweaveKeywordLists* g_defaultSchemaKeywordLists = nullptr;
} // namespace

wxImage qmMakeTableIcon(int which)
{
    switch (which)
    {
    case 1:
        return DefaultSchemaIconFromRows(DefaultSchemaLocationIcon);
    case 2:
        return DefaultSchemaIconFromRows(DefaultSchemaStoryIcon);
    // Number 0 is the Characters icon, and any number other than 1 and 2 falls back to it as well.
    default:
        return DefaultSchemaIconFromRows(DefaultSchemaCharacterIcon);
    }
}

void SetSchemaIcon(wbSchema& schema, const wxImage& icon)
{
    // Encoding to PNG needs a registered handler. Checking first avoids a second registration;
    // wxImage takes ownership of the handler it is given.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
    {
        wxImage::AddHandler(new wxPNGHandler);
        qmCheckImageHandlers();
    }
    wxVariant picture;
    wxMakePictureVariantFromImage(picture, icon, "schema-icon-16x16", wxBITMAP_TYPE_PNG);
    // DefaultSchemaIconFacet looks the facet up by this exact name.
    picture.SetName("schema-icon-16x16");
    schema.GetFacets().SetFacet(picture);
}

// The numbers 0, 1 and 2 choose the icons and must agree with qmMakeTableIcon. Each key column
// name must also appear in the table passed with it. The method does not look at what m_schemas
// already holds, so it is meant for a document without these schemas.
void qmPlotweaveDocument::CreateDefaultSchemas()
{
    m_schemas.AddSchema(DefaultSchemaMake("Characters", "character-name", _("Describes your characters."),
                                          "character", 0, DefaultSchemaCharacterColumns));
    m_schemas.AddSchema(DefaultSchemaMake("Locations", "location-name", "Describes locations in your story.",
                                          "location", 1, DefaultSchemaLocationColumns));
    // The name "Story" is also tested in DefaultSchemaMake to hide the key column; renaming the
    // schema here alone would make "story-name" visible.
    m_schemas.AddSchema(
        DefaultSchemaMake("Story", "story-name", "Describes your story.", nullptr, 2, DefaultSchemaStoryColumns));
}

// Ignores case and takes the records in order. Exact comes before partial within one record only,
// unlike the keyword search: with "Annabel" ahead of "Ann", the text "ann" and partial matching
// allowed, "Annabel" is the match. On failure matched is left unchanged.
bool qmPlotweaveDocument::MatchCharacterName(const wxString& text, bool allowPartial, wxString* matched) const
{
    if (text.empty())
        return false;
    const wxString lowerText = text.Lower();
    for (wxList::compatibility_iterator node = m_characters.GetRecords().GetFirst(); node; node = node->GetNext())
    {
        // The cast is unchecked and relies on the list holding only qmObjectWithProperties
        // records.
        const qmObjectWithProperties* record = static_cast<qmObjectWithProperties*>(node->GetData());
        // The full name is needed as well, since a text with both first and last name equals
        // neither of them alone. The order decides which one a partial match reports.
        const wxString names[3] = {GetCharacterName(record), GetCharacterLastName(record),
                                   GetCharacterFullName(record)};
        for (const wxString& name : names)
            if (DefaultSchemaMatchName(name, lowerText, false))
            {
                if (matched)
                    *matched = text;
                return true;
            }
        if (!allowPartial)
            continue;
        for (const wxString& name : names)
            if (DefaultSchemaMatchName(name, lowerText, true))
            {
                // The stored name is returned in lower case here, while an exact match gives back
                // the text as passed in.
                if (matched)
                    *matched = name.Lower();
                return true;
            }
    }
    return false;
}

// Hands back the lists installed before, so that a caller can restore or delete them. Passing null
// switches transition matching off.
qmPlotweaveKeywordLists* qmSetPlotweaveKeywordLists(qmPlotweaveKeywordLists* lists)
{
    qmPlotweaveKeywordLists* previous = g_defaultSchemaKeywordLists;
    g_defaultSchemaKeywordLists = lists;
    return previous;
}

qmPlotweaveKeywordLists* qmGetPlotweaveKeywordLists()
{
    return g_defaultSchemaKeywordLists;
}

bool MatchTransitionIn(const wxString& text, bool allowPartial, wxString* matched)
{
    // The pointer is tested first, so without installed lists the answer is false and matched is
    // not touched.
    return g_defaultSchemaKeywordLists &&
           DefaultSchemaMatchKeyword(g_defaultSchemaKeywordLists->GetTransitionInList(), text, allowPartial, matched);
}

// Works like MatchTransitionIn but on its own list, so a keyword present in both lists matches in
// both functions.
bool MatchTransitionOut(const wxString& text, bool allowPartial, wxString* matched)
{
    return g_defaultSchemaKeywordLists &&
           DefaultSchemaMatchKeyword(g_defaultSchemaKeywordLists->GetTransitionOutList(), text, allowPartial,
                                     matched);
}

// Appends to both arrays in step, so equal positions belong together if the arrays start out with
// the same length; they are not cleared first. The first pair added is "property-format" with
// "Format".
void GetStoryPropertyColumns(wxArrayString& keys, wxArrayString& displayNames)
{
    // Reads the built-in table and not a document's schema, so changes made to a Story schema
    // later do not show up here.
    for (const DefaultSchemaColumn& column : DefaultSchemaStoryColumns)
        if (wxString(column.name).StartsWith("property-"))
        {
            keys.Add(column.name);
            displayNames.Add(column.displayName);
        }
}

// List styles and numbering: putting paragraphs into lists, taking them out, numbering them and moving them
// between the ten list levels.
#include "richtext/autostyles.h"
#include "richtext/faststylesheet.h"
#include "richtext/formattingwalk.h"

#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

namespace {

constexpr int kListContinuation = wxTEXT_ATTR_BULLET_STYLE_CONTINUATION;
// Bullet settings come from the list level, so these bits are stripped before an automatic style
// is looked up or created.
constexpr long kListBulletAttributes =
    wxTEXT_ATTR_BULLET_STYLE | wxTEXT_ATTR_BULLET_NUMBER | wxTEXT_ATTR_BULLET_TEXT | wxTEXT_ATTR_BULLET_NAME;

bool ListParagraphNamesStyle(const wxRichTextAttr& attr)
{
    // Both the flag and a non-empty name are needed; a flag with an empty name counts as no style.
    return (attr.GetFlags() & wxTEXT_ATTR_PARAGRAPH_STYLE_NAME) && !attr.GetParagraphStyleName().empty();
}

bool ListParagraphNamesList(const wxRichTextAttr& attr)
{
    return (attr.GetFlags() & wxTEXT_ATTR_LIST_STYLE_NAME) || !attr.GetListStyleName().empty();
}

wxRichTextParagraphStyleDefinition* ListParagraphStyle(wxRichTextStyleSheet* sheet, const wxString& name)
{
    return dynamic_cast<wxRichTextParagraphStyleDefinition*>(
        FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_PARAGRAPH, name));
}

wxRichTextListStyleDefinition* ListStyleNamed(wxRichTextStyleSheet* sheet, const wxString& name)
{
    // An empty name means no list, so it is answered without a search.
    return name.empty() ? nullptr
                        : dynamic_cast<wxRichTextListStyleDefinition*>(
                              FindStyleOfKindInChain(sheet, wxRICHTEXT_STYLE_KIND_LIST, name));
}

// The paragraph's list level: its outline level when it has one, else the level matching its indent.
int ListLevelOfParagraph(const wxRichTextAttr& attr, wxRichTextListStyleDefinition* listStyle)
{
    if (attr.HasOutlineLevel())
        return attr.GetOutlineLevel();
    return listStyle->FindLevelForIndent(attr.GetLeftIndent());
}

// The numbers of levels 0 to the current one, joined by "." ("1.2").
wxString ListOutlineNumberText(const int* numbers, int currentLevel)
{
    wxString text;
    for (int i = 0; i <= currentLevel; ++i)
    {
        if (i > 0)
            text << wxS(".");
        text << numbers[i];
    }
    return text;
}

// Attributes of one paragraph as it enters a list; the caller places it in the list afterwards.
struct ListEntry
{
    // Starts with nothing set, is filled from the paragraph's style or own attributes, and is then
    // overlaid with the list level's.
    wxRichTextAttr attr;
    // The indent the list level's indent is added to.
    long indent = 0;
};

} // namespace

bool wxAutomaticStylesHelper::SetListStyle(const wxRichTextRange& range, const wxString& listStyleName, int flags,
                                           int startNumber, int level)
{
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    if (!m_buffer || !sheet)
        return false;
    wxRichTextListStyleDefinition* listStyle = ListStyleNamed(sheet, listStyleName);
    // The overload below takes a null definition as a request to clear the list, so an unknown
    // name has to stop here.
    if (!listStyle)
        return false;
    return SetListStyle(range, listStyle, flags, startNumber, level);
}

// Rebuilds each paragraph's attributes in layers: the paragraph's style first, the list level's
// attributes over it, then the summed indent, list name, level and number. A null list style takes
// the paragraphs out of their lists instead. Returns false only without a buffer or a sheet, so
// true does not mean that a paragraph was changed.
bool wxAutomaticStylesHelper::SetListStyle(const wxRichTextRange& range, wxRichTextListStyleDefinition* listStyle,
                                           int flags, int startNumber, int level)
{
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    if (!m_buffer || !sheet)
        return false;
    // The range given ends one past its last position, while the walk compares against the last
    // position itself: 0 to 10 becomes 0 to 9.
    const wxRichTextRange bufferRange(range.GetStart(), range.GetEnd() - 1);
    const bool renumber = (flags & wxRICHTEXT_SETSTYLE_RENUMBER) != 0;
    const bool specifyLevel = (flags & wxRICHTEXT_SETSTYLE_SPECIFY_LEVEL) != 0;
    int number = startNumber;
    bool createdAny = false;

    wxRichTextParagraphEditWalk walk(m_buffer, GetContainer(), bufferRange, _("Change List Style"), flags);
    walk.ForEachParagraph([&](wxRichTextParagraph* para) {
        wxRichTextAttr& paraAttr = para->GetAttributes();
        if (!listStyle)
        {
            // Paragraphs outside a list keep their attributes when lists are being cleared.
            if (paraAttr.GetListStyleName().empty())
                return;
            wxRichTextAttr cleared;
            cleared.SetListStyleName(wxEmptyString);
            const wxString styleName = paraAttr.GetParagraphStyleName();
            // The attributes are replaced as a whole, so a paragraph with a known style falls back
            // to exactly what that style and its bases give.
            if (wxRichTextParagraphStyleDefinition* def = styleName.empty() ? nullptr : ListParagraphStyle(sheet, styleName))
                cleared = def->GetStyleMergedWithBase(sheet);
            paraAttr = cleared;
            return;
        }

        wxRichTextParagraphStyleDefinition* named =
            ListParagraphNamesStyle(paraAttr) ? ListParagraphStyle(sheet, paraAttr.GetParagraphStyleName()) : nullptr;
        const bool automatic = IsAutomaticStyleName(paraAttr.GetParagraphStyleName());
        wxString baseName;
        // An automatic style passes on its own base, so a new automatic style hangs off the same
        // base and not off another automatic one.
        if (named)
            baseName = automatic ? named->GetBaseStyle() : named->GetName();

        int paraLevel = specifyLevel ? level : paraAttr.GetOutlineLevel();
        // Without an outline level the stored value means nothing, so the level is derived from
        // the indent unless the caller specifies one.
        if (!paraAttr.HasOutlineLevel())
            paraLevel = specifyLevel ? level : listStyle->FindLevelForIndent(paraAttr.GetLeftIndent());
        // Read now because the attributes are built anew below and the paragraph's number would be
        // lost with the old ones.
        const bool hadNumber = paraAttr.HasBulletNumber();
        const int savedNumber = paraAttr.GetBulletNumber();

        ListEntry entry;
        wxRichTextAttr levelStyle = wxListLevelStyle(listStyle, paraLevel, sheet);
        if (ListParagraphNamesStyle(paraAttr) && !automatic)
        {
            // A style name the sheets do not know leaves the entry empty, and the list level's
            // attributes alone then make up the paragraph.
            if (named)
                entry.attr = named->GetStyleMergedWithBase(sheet);
            entry.indent = entry.attr.GetLeftIndent();
        }
        else
        {
            // An automatic style's own attributes, so that its own definition is found again; merged ones
            // would repeat the base's attributes in a new style.
            wxRichTextAttr start = named ? (automatic ? named->GetStyle() : named->GetStyleMergedWithBase(sheet))
                                         : paraAttr;
            // Setting the name also sets its flag, so the flags have to be cleared after this
            // call, not before.
            start.SetListStyleName(wxEmptyString);
            start.SetFlags(start.GetFlags() &
                           ~(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME | wxTEXT_ATTR_LIST_STYLE_NAME | kListBulletAttributes));
            // A paragraph without any formatting of its own gets no style for nothing.
            if (start.GetFlags() != 0)
            {
                bool created = false;
                // May add a style to the sheet; the base name links it to the paragraph's named
                // style.
                wxRichTextParagraphStyleDefinition* def = FindOrAddAutomaticParagraphStyle(start, baseName, created);
                createdAny |= created;
                // Without a definition the paragraph goes on with its own stripped attributes.
                entry.attr = def ? def->GetStyleMergedWithBase(sheet) : start;
            }
            entry.indent = entry.attr.GetLeftIndent();
            // wxListLevelStyle gives nothing for a negative level, so the list style's general
            // attributes stand in.
            if (paraLevel < 0)
                levelStyle = listStyle->GetStyleMergedWithBase(sheet);
        }
        entry.attr.Apply(levelStyle);
        // Apply may have replaced the left indent with the level's, so the sum is set afterwards
        // from the saved value: a style indent of 100 and a level indent of 60 give 160.
        entry.attr.SetLeftIndent(entry.indent + levelStyle.GetLeftIndent(), entry.attr.GetLeftSubIndent());
        entry.attr.SetListStyleName(listStyle->GetName());
        if (paraLevel >= 0 || (ListParagraphNamesStyle(paraAttr) && !automatic))
            entry.attr.SetOutlineLevel(paraLevel);
        else
            entry.attr.SetFlags(entry.attr.GetFlags() & ~wxTEXT_ATTR_OUTLINE_LEVEL);
        // The old number goes back first and a requested renumbering then overrides it, so the
        // order of these two steps matters.
        if (hadNumber)
            entry.attr.SetBulletNumber(savedNumber);
        if (renumber)
            entry.attr.SetBulletNumber(number);
        // Counts each paragraph placed in the list, whatever its level: from 1, three paragraphs
        // get 1, 2 and 3. Counting by level is left to DoNumberList.
        ++number;
        // This is a reference to the paragraph's own attributes, so it is written last, after
        // everything that reads the old values.
        paraAttr = entry.attr;
    });
    walk.Finish();
    // Told once after the walk, however many automatic styles were created.
    if (createdAny)
        NotifyStyleSheetChanged(sheet);
    return true;
}

bool wxAutomaticStylesHelper::ClearListStyle(const wxRichTextRange& range, int flags)
{
    // The typed null picks the overload taking a definition, where null means clearing; the start
    // number and level are not used on that path.
    return SetListStyle(range, static_cast<wxRichTextListStyleDefinition*>(nullptr), flags, 1, -1);
}

bool wxAutomaticStylesHelper::NumberList(const wxRichTextRange& range, const wxString& listStyleName, int flags,
                                         int startNumber, int level)
{
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    if (!m_buffer || !sheet)
        return false;
    // Unlike SetListStyle, an unknown or empty name is no failure here: the null style makes each
    // paragraph use the list style it names itself.
    return NumberList(range, ListStyleNamed(sheet, listStyleName), flags, startNumber, level);
}

bool wxAutomaticStylesHelper::NumberList(const wxRichTextRange& range, wxRichTextListStyleDefinition* listStyle,
                                         int flags, int startNumber, int level)
{
    return DoNumberList(range, range, 0, listStyle, flags, startNumber, level);
}

bool wxAutomaticStylesHelper::PromoteList(int promoteBy, const wxRichTextRange& range, const wxString& listStyleName,
                                          int flags, int level)
{
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    if (!m_buffer || !sheet)
        return false;
    return PromoteList(promoteBy, range, ListStyleNamed(sheet, listStyleName), flags, level);
}

bool wxAutomaticStylesHelper::PromoteList(int promoteBy, const wxRichTextRange& range,
                                          wxRichTextListStyleDefinition* listStyle, int flags, int level)
{
    // Both ranges are the same, so every paragraph numbered is also moved by promoteBy levels, and
    // numbering starts from 1.
    return DoNumberList(range, range, promoteBy, listStyle, flags, 1, level);
}

// Numbers paragraphs in document order with one running counter per level, then rebuilds their
// attributes from style and list level. Promotion happens before counting, so the numbers belong
// to the new levels.
bool wxAutomaticStylesHelper::DoNumberList(const wxRichTextRange& range, const wxRichTextRange& promotionRange,
                                           int promoteBy, wxRichTextListStyleDefinition* listStyle, int flags,
                                           int startNumber, int level)
{
    wxRichTextStyleSheet* sheet = GetStyleSheet();
    if (!m_buffer || !sheet)
        return false;
    const bool renumber = (flags & wxRICHTEXT_SETSTYLE_RENUMBER) != 0;
    int levelNumbers[10];
    // Counters hold the number before the next one, because each paragraph adds 1 first: a start
    // of 5 stores 4. With no start number and no renumbering, -1 marks a level whose first number
    // is still to be taken from its paragraph.
    for (int& n : levelNumbers)
        n = startNumber != -1 ? startNumber - 1 : renumber ? 0 : -1;
    int currentLevel = -1;

    wxRichTextParagraphEditWalk walk(m_buffer, GetContainer(), range, _("Renumber List"), flags);
    walk.ForEachParagraph([&](wxRichTextParagraph* para) {
        wxRichTextAttr& paraAttr = para->GetAttributes();
        wxRichTextListStyleDefinition* list = listStyle ? listStyle : ListStyleNamed(sheet, paraAttr.GetListStyleName());
        // Paragraphs without a resolvable list are left alone and do not disturb the counters.
        if (!list)
            return;
        int paraLevel = level != -1 ? level : ListLevelOfParagraph(paraAttr, list);
        bool promoted = false;
        if (promoteBy != 0 && !para->GetRange().IsOutside(promotionRange))
        {
            // A positive promoteBy moves towards level 0: level 3 promoted by 1 becomes 2, and
            // level 0 stays at 0.
            paraLevel = wxClampListLevel(paraLevel - promoteBy);
            promoted = true;
        }
        // Read before the attributes are rebuilt, since the level's bullet style may overwrite the
        // continuation bit.
        const bool continuation = paraAttr.HasBulletStyle() && (paraAttr.GetBulletStyle() & kListContinuation);
        const bool hadNumber = paraAttr.HasBulletNumber();
        const int savedNumber = paraAttr.GetBulletNumber();

        // A level read from a file or the clipboard may be anything: as an index it is kept within the ten.
        const int index = wxClampListLevel(paraLevel);
        // The first paragraph only sets the level and resets nothing, so the start number also
        // holds for a list that begins on a deeper level.
        if (currentLevel == -1)
            currentLevel = index;
        else if (index > currentLevel)
        {
            // Going deeper restarts every level entered, while going back up keeps the counter
            // there. Starting from 1, levels 0, 1, 1, 0 are numbered 1, 1, 2, 2.
            for (int i = currentLevel + 1; i <= index; ++i)
                levelNumbers[i] = 0;
            currentLevel = index;
        }
        else if (index < currentLevel)
            currentLevel = index;
        // An uncounted level takes over the paragraph's number, so a list that starts at 7 goes on
        // with 8. Otherwise a continuation paragraph shares the number of the item before it.
        if (levelNumbers[currentLevel] == -1)
            levelNumbers[currentLevel] = hadNumber ? savedNumber : 1;
        else if (!continuation)
            ++levelNumbers[currentLevel];

        wxRichTextParagraphStyleDefinition* named =
            ListParagraphNamesStyle(paraAttr) ? ListParagraphStyle(sheet, paraAttr.GetParagraphStyleName()) : nullptr;
        // A known style replaces the paragraph's own attributes; without one they are the base for
        // the level's attributes.
        wxRichTextAttr attr = named ? named->GetStyleMergedWithBase(sheet) : paraAttr;
        const wxRichTextAttr levelStyle = wxListLevelStyle(list, paraLevel, sheet);
        // A styled list paragraph is indented by its style's indent plus the level's.
        const long styleIndent = named ? attr.GetLeftIndent() : 0;
        // The style's indent is taken before this call, which may overwrite it. As it comes from
        // the definition and not from the paragraph, numbering again does not add the level's
        // indent twice.
        attr.Apply(levelStyle);
        if (named)
            attr.SetLeftIndent(styleIndent + levelStyle.GetLeftIndent(), attr.GetLeftSubIndent());
        // Without renumbering or promotion the counted number is not stored, and a paragraph keeps
        // the number it had.
        if (renumber || promoted)
            attr.SetBulletNumber(levelNumbers[currentLevel]);
        else if (hadNumber)
            attr.SetBulletNumber(savedNumber);
        attr.SetListStyleName(list->GetName());
        attr.SetOutlineLevel(paraLevel);
        // Outline bullets show the whole path of counters, so the text is built after this
        // paragraph has been counted.
        if (levelStyle.HasBulletStyle() && (levelStyle.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_OUTLINE))
            attr.SetBulletText(ListOutlineNumberText(levelNumbers, currentLevel));
        // Only the continuation bit is added back; the rest of the bullet style stays as the list
        // level set it.
        if (continuation)
            attr.SetBulletStyle((attr.HasBulletStyle() ? attr.GetBulletStyle() : 0) | kListContinuation);
        paraAttr = attr;
    });
    walk.Finish();
    return true;
}

// Finds the run of neighbouring paragraphs that carry the same list name as the one at the
// position. The range ends on the last position of its last paragraph, and -1 to -1 means the
// position is not in a list. hasNumber describes the paragraph at the position only.
wxRichTextRange wxAutomaticStylesHelper::GetListRange(long position, bool& hasNumber)
{
    hasNumber = false;
    auto* box = dynamic_cast<wxRichTextParagraphLayoutBox*>(GetContainer());
    wxRichTextParagraph* para = box ? box->GetParagraphAtPosition(position) : nullptr;
    if (!para || !ListParagraphNamesList(para->GetAttributes()))
        return wxRichTextRange(-1, -1);
    hasNumber = para->GetAttributes().HasBulletNumber();
    const wxString listName = para->GetAttributes().GetListStyleName();
    long start = para->GetRange().GetStart();
    long end = para->GetRange().GetEnd();
    auto* parent = dynamic_cast<wxRichTextCompositeObject*>(para->GetParent());
    if (!parent)
        return wxRichTextRange(start, end);

    // Neighbours of the same list extend the range; other objects between paragraphs are passed over.
    auto sameList = [&](wxRichTextObject* obj, bool& stop) {
        // Returning false with stop still false means "skip this one"; callers therefore start
        // each step with stop set to false.
        auto* other = dynamic_cast<wxRichTextParagraph*>(obj);
        if (!other)
            return false;
        const wxRichTextAttr& attr = other->GetAttributes();
        // A paragraph of another list ends the run just like one without a list, even if the first
        // list resumes after it.
        stop = !ListParagraphNamesList(attr) || attr.GetListStyleName() != listName;
        return !stop;
    };
    wxRichTextObjectList::compatibility_iterator self = parent->GetChildren().Find(para);
    // Walks outwards from the paragraph, so start moves back only as far as the run is unbroken.
    for (auto node = self->GetPrevious(); node; node = node->GetPrevious())
    {
        bool stop = false;
        if (sameList(node->GetData(), stop))
            start = node->GetData()->GetRange().GetStart();
        if (stop)
            break;
    }
    // The same walk towards the end; a skipped object at the edge does not extend the range, as
    // only matching paragraphs move it.
    for (auto node = self->GetNext(); node; node = node->GetNext())
    {
        bool stop = false;
        if (sameList(node->GetData(), stop))
            end = node->GetData()->GetRange().GetEnd();
        if (stop)
            break;
    }
    return wxRichTextRange(start, end);
}

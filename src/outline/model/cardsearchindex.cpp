#include "outline/model/cardsearchindex.h"

#include "foundation/text/stringlists.h"
#include "outline/model/notes.h"
#include "outline/model/outlinemodel.h"

#include <algorithm>
#include <cstring>

namespace
{
void CardSearchIndexAppendNames(const wxArrayString& names, std::string& text)
{
    for (const wxString& name : names)
    {
        text += '\n';
        wxAppendLowerSearchForm(name, text);
    }
}
} // namespace

void qmCardSearchIndex::Clear()
{
    m_cards.clear();
    m_tracks.clear();
    m_trackStarts.clear();
    m_built = false;
    m_starts.clear();
    m_ends.clear();
    m_revisions.clear();
    m_contentInPlace.clear();
    m_text.clear();
    m_unused = 0;
    m_signatures.clear();
    m_alwaysListed.clear();
    m_textMade = false;
    m_stepping = false;
    m_steppedCards = 0;
    m_columns.clear();
    m_columnsRead = false;
    m_shown.clear();
}

bool qmCardSearchIndex::CardsAreCurrent(const qmPlotweaveLevel& level) const
{
    // Cards and tracks come and go only through the level's and the tracks' own functions, which advance
    // the model's generation (the sheets' index of cards by id relies on the same).
    return m_built && m_modelGeneration == qmGetOutlineModelGeneration() &&
           m_tracks.size() == level.GetTracks().GetCount();
}

void qmCardSearchIndex::Update(const qmPlotweaveLevel& level)
{
    if (CardsAreCurrent(level))
        return;
    Clear();
    m_trackStarts.push_back(0);
    for (qmPlotweaveTrack* track : level.GetTracks())
    {
        m_tracks.push_back(track);
        // The columns are read while each card is at hand: the level's own walks (its columns, their card
        // lists) read them here instead of visiting every card again, each visit a wait on memory in a
        // large outline.
        for (qmPlotweaveCard* card : track->GetCards())
        {
            m_cards.push_back(card);
            m_columns.push_back(card->GetColumn());
        }
        m_trackStarts.push_back(m_cards.size());
    }
    m_columnsPlaceGeneration = qmGetOutlinePlaceGeneration();
    m_columnsRead = true;
    m_modelGeneration = qmGetOutlineModelGeneration();
    m_built = true;
}

const std::vector<int>& qmCardSearchIndex::GetColumns() const
{
    if (m_columnsRead && m_columnsPlaceGeneration == qmGetOutlinePlaceGeneration())
        return m_columns;
    m_columns.resize(m_cards.size());
    for (size_t i = 0; i < m_cards.size(); ++i)
        m_columns[i] = m_cards[i]->GetColumn();
    m_columnsPlaceGeneration = qmGetOutlinePlaceGeneration();
    m_columnsRead = true;
    return m_columns;
}

void qmCardSearchIndex::SetShown(const std::vector<signed char>& flags) const
{
    if (m_shown.size() != m_cards.size())
        m_shown.assign(m_cards.size(), -1);
    std::vector<size_t> changed;
    for (size_t i = 0; i < m_cards.size() && i < flags.size(); ++i)
        if (flags[i] >= 0 && flags[i] != m_shown[i])
            changed.push_back(i);
    // Cards lie scattered in memory: each write is asked for some cards ahead, so that the waits for the
    // cards' memory overlap instead of coming one after the other.
    const size_t ahead = 16;
    for (size_t k = 0; k < changed.size(); ++k)
    {
        if (k + ahead < changed.size())
            __builtin_prefetch(m_cards[changed[k + ahead]], 1);
        const size_t i = changed[k];
        m_cards[i]->SetShown(flags[i] != 0);
        m_shown[i] = flags[i];
    }
}

void qmCardSearchIndex::AppendCardText(const qmPlotweaveCard& card, bool contentInPlace, std::string& text)
{
    // Read through the const accessors: the mutable ones count as a change of the text. Lowered straight
    // into the index's text: a copy kept in every card as well doubled the memory a large outline's first
    // search took, and the time the system took to hand it over.
    if (contentInPlace)
    {
        card.AppendLowerSummary(text);
        text += '\n';
    }
    else
        card.AppendLowerSearchText(text);
    text += '\n';
    wxAppendLowerSearchForm(card.GetLocation(), text);
    text += '\n';
    wxAppendLowerSearchForm(card.GetTime(), text);
    text += '\n';
    wxAppendLowerSearchForm(card.GetLocationDetails(), text);
    CardSearchIndexAppendNames(card.GetPlayers(), text);
    CardSearchIndexAppendNames(card.GetTags(), text);
}

namespace
{
// Sets the bit of every three-byte run of the bytes (each taken through lower) in the signature of the
// given number of words.
template <size_t Words, typename Lower>
void CardSearchIndexSign(const char* text, size_t length, unsigned long long* signature, Lower lower)
{
    if (length < 3)
        return;
    // Neighbouring runs set their bits in four signatures by turns, joined at the end: in one signature the
    // bit of a run waited for the bit of the run before whenever both fell in one word.
    unsigned long long parts[4][Words] = {};
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    unsigned int run = (unsigned(lower(bytes[0])) << 8) | lower(bytes[1]);
    const auto sign = [&run](unsigned char byte, unsigned long long* part) {
        run = (run << 8) | byte;
        // The run's three bytes, scattered by a multiplication; the top nine bits choose the bit.
        const unsigned int bit = ((run & 0xFFFFFFu) * 0x9E3779B1u) >> 23;
        part[bit >> 6] |= 1ull << (bit & 63);
    };
    size_t i = 2;
    for (; i + 4 <= length; i += 4)
    {
        sign(lower(bytes[i]), parts[0]);
        sign(lower(bytes[i + 1]), parts[1]);
        sign(lower(bytes[i + 2]), parts[2]);
        sign(lower(bytes[i + 3]), parts[3]);
    }
    for (; i < length; ++i)
        sign(lower(bytes[i]), parts[0]);
    for (size_t word = 0; word < Words; ++word)
        signature[word] |= parts[0][word] | parts[1][word] | parts[2][word] | parts[3][word];
}
} // namespace

void qmCardSearchIndex::SignText(const char* text, size_t length, unsigned long long* signature)
{
    CardSearchIndexSign<kSignatureWords>(text, length, signature, [](unsigned char byte) { return byte; });
}

void qmCardSearchIndex::SignTextInPlace(const char* text, size_t length, unsigned long long* signature)
{
    const unsigned char* lower = wxLowerSearchInPlaceBytes();
    CardSearchIndexSign<kSignatureWords>(text, length, signature,
                                         [lower](unsigned char byte) { return lower[byte]; });
}

void qmCardSearchIndex::MakeCardText(size_t card) const
{
    const qmPlotweaveCard& fields = *m_cards[card];
    // Most content is read where the card keeps it: a lowered copy of every card's content took as much
    // memory again as the contents, new memory the system had to clear and hand over at the first search.
    const std::string* content = fields.GetPlainContentUtf8();
    const bool inPlace = content && !content->empty() && wxLowerSearchFormIsInPlace(*content);
    m_starts[card] = m_text.size();
    AppendCardText(fields, inPlace, m_text);
    m_ends[card] = m_text.size();
    m_contentInPlace[card] = inPlace ? content : nullptr;
    m_revisions[card] = fields.GetTextRevision();
    unsigned long long* signature = &m_signatures[card * kSignatureWords];
    std::fill_n(signature, kSignatureWords, 0ull);
    SignText(m_text.data() + m_starts[card], m_ends[card] - m_starts[card], signature);
    if (inPlace)
        SignTextInPlace(content->data(), content->size(), signature);
}

void qmCardSearchIndex::ReserveTextFor(size_t made, size_t count) const
{
    if (made == 0 || made >= count)
        return;
    const size_t expected = m_text.size() / made * count;
    if (expected > m_text.capacity())
        m_text.reserve(expected + expected / 8);
}

void qmCardSearchIndex::ClearText(size_t count) const
{
    m_text.clear();
    m_unused = 0;
    m_starts.assign(count, 0);
    m_ends.assign(count, 0);
    m_revisions.assign(count, 0);
    m_contentInPlace.assign(count, nullptr);
    m_signatures.assign(count * kSignatureWords, 0);
}

bool qmCardSearchIndex::MakeTextInSteps(size_t cards) const
{
    if (m_textMade)
        return true;
    const size_t count = m_cards.size();
    if (!m_stepping)
    {
        ClearText(count);
        m_alwaysListed.clear();
        m_steppedCards = 0;
        m_steppingGeneration = qmGetOutlineTextGeneration();
        m_steppingPlaceGeneration = qmGetOutlinePlaceGeneration();
        m_columns.resize(count);
        m_stepping = true;
    }
    const size_t end = std::min(count, m_steppedCards + std::max<size_t>(cards, 1));
    for (size_t i = m_steppedCards; i < end; ++i)
    {
        MakeCardText(i);
        if (i + 1 == kReserveAfterCards)
            ReserveTextFor(i + 1, count);
        // Through the const accessor: the mutable one counts as a change of the card's text.
        const qmPlotweaveCard& card = *m_cards[i];
        if (card.GetAnnotations().GetCount() > 0)
            m_alwaysListed.push_back(i);
        // The card is at hand now: the first search, which lists the level's cards by their columns,
        // then reads none of the cards again (in a large outline each read would wait on memory).
        m_columns[i] = card.GetColumn();
    }
    m_steppedCards = end;
    if (end < count)
        return false;
    // Made as of the generation when the steps began: a card whose text changed since has another
    // revision than the one made, and the next search makes its text again.
    m_stepping = false;
    m_textMade = true;
    m_textGeneration = m_steppingGeneration;
    // Columns set while the steps ran are read again when asked for.
    if (m_steppingPlaceGeneration == qmGetOutlinePlaceGeneration())
    {
        m_columnsPlaceGeneration = m_steppingPlaceGeneration;
        m_columnsRead = true;
    }
    return true;
}

void qmCardSearchIndex::UpdateText() const
{
    if (m_textMade && m_textGeneration == qmGetOutlineTextGeneration())
        return;
    // A search before the steps finished makes all of it now.
    m_stepping = false;
    const size_t count = m_cards.size();
    const bool remake = !m_textMade || m_unused > m_text.size() / 2;
    if (remake)
        ClearText(count);
    m_alwaysListed.clear();
    for (size_t i = 0; i < count; ++i)
    {
        const qmPlotweaveCard& card = *m_cards[i];
        if (remake || card.GetTextRevision() != m_revisions[i])
        {
            m_unused += m_ends[i] - m_starts[i];
            MakeCardText(i);
            if (remake && i + 1 == kReserveAfterCards)
                ReserveTextFor(i + 1, count);
        }
        if (card.GetAnnotations().GetCount() > 0)
            m_alwaysListed.push_back(i);
    }
    if (!remake && m_unused > m_text.size() / 2)
    {
        // Mostly text left behind: made again in card order, without it.
        m_textMade = false;
        UpdateText();
        return;
    }
    m_textGeneration = qmGetOutlineTextGeneration();
    m_textMade = true;
}

void qmCardSearchIndex::ListCardsThatMayHold(const std::string& lowerForm,
                                             std::vector<const qmPlotweaveCard*>& cards) const
{
    cards.clear();
    if (lowerForm.empty())
        cards.assign(m_cards.begin(), m_cards.end());
    else
    {
        UpdateText();
        std::vector<size_t> listed(m_alwaysListed);
        unsigned long long wanted[kSignatureWords] = {};
        SignText(lowerForm.data(), lowerForm.size(), wanted);
        const char* const text = m_text.data();
        for (size_t card = 0; card < m_cards.size(); ++card)
        {
            const unsigned long long* signature = &m_signatures[card * kSignatureWords];
            unsigned long long missing = 0;
            for (size_t word = 0; word < kSignatureWords; ++word)
                missing |= wanted[word] & ~signature[word];
            if (missing != 0)
                continue;
            const std::string* content = m_contentInPlace[card];
            if (memmem(text + m_starts[card], m_ends[card] - m_starts[card], lowerForm.data(), lowerForm.size()) ||
                (content && wxLowerSearchFormInPlaceHolds(content->data(), content->size(), lowerForm)))
                listed.push_back(card);
        }
        for (size_t card : listed)
            cards.push_back(m_cards[card]);
    }
    std::sort(cards.begin(), cards.end());
    cards.erase(std::unique(cards.begin(), cards.end()), cards.end());
}

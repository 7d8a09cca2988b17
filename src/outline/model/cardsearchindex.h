// The cards of one level, and what a text search reads of them, kept side by side: the card pointers in
// one array, track by track, their columns in another, and the lower-case form (wxAppendLowerSearchForm)
// of each card's searched fields in one buffer. A walk over tens of thousands of cards then reads arrays
// instead of following list links from card to card, and a search runs through one stretch of memory
// instead of visiting every card's fields, each in a place of its own. A card's content, its largest
// field, is left out of the buffer where its lower form is its own bytes with their ASCII capitals
// lowered (wxLowerSearchFormIsInPlace): such content is read where the card keeps it.
//
// Beside each card's text lies a signature of it: 512 bits, each standing for the three-byte runs that
// hash to it. A search text's runs must all have their bits in a card's signature for the card to hold
// it, so most cards are ruled out from their signatures alone, a tenth of the text's bytes.
//
// The fields are those qmPlotweaveCard::ContainsText and the global search read: the summary, the plain
// content, location, time, location details, players and tags. A card with annotations is always
// listed (their text is not kept here). So a card the index does not list matches no search text, in
// any field, matching case or not, whole words or not; a card it lists may still not match.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class qmPlotweaveCard;
class qmPlotweaveLevel;
class qmPlotweaveTrack;

class qmCardSearchIndex
{
public:
    qmCardSearchIndex() = default;
    // A copy starts empty: the cards it would list belong to the other level.
    qmCardSearchIndex(const qmCardSearchIndex&) {}
    qmCardSearchIndex& operator=(const qmCardSearchIndex&)
    {
        Clear();
        return *this;
    }

    // Brings the list of cards up to the level: it is made again when cards or tracks were added,
    // removed or moved since (qmGetOutlineModelGeneration). The text follows when a search asks for it.
    void Update(const qmPlotweaveLevel& level);
    void Clear();

    // The level's cards, track by track, each track's in its own order.
    const std::vector<qmPlotweaveCard*>& GetCards() const { return m_cards; }
    // The level's tracks; track i's cards are GetCards()[GetTrackStart(i), GetTrackStart(i + 1)).
    const std::vector<qmPlotweaveTrack*>& GetTracks() const { return m_tracks; }
    size_t GetTrackStart(size_t track) const { return m_trackStarts[track]; }
    // The cards' columns, read again from the cards after a column was set (qmGetOutlinePlaceGeneration).
    // A card copied over takes the other card's column, and its id, which advances the model's generation.
    const std::vector<int>& GetColumns() const;
    // Sets the shown flag of each card whose flag here is 0 or 1 (not -1), writing to a card only when
    // the flag differs from the one last set here. Nothing else sets a card's flag, but a card copied
    // over, which takes the other card's flag, and its id (which advances the model's generation).
    void SetShown(const std::vector<signed char>& flags) const;

    // Lists, sorted by address (for std::binary_search), the cards that may hold a search text of the
    // given lower form (wxLowerSearchNeedle); every card when the form is empty. The text of the cards
    // whose text changed since the last search (qmGetOutlineTextGeneration, the card's text revision) is
    // made again first.
    void ListCardsThatMayHold(const std::string& lowerForm, std::vector<const qmPlotweaveCard*>& cards) const;

    // Makes the text of the first search ahead of it, a few cards at a time, so that idle time can do it
    // after an outline opens: at most about the given number of cards per call. True once the text is
    // made (then the call costs nothing until the cards change). A search before then makes the rest
    // itself, as it would without this.
    bool MakeTextInSteps(size_t cards) const;

private:
    bool CardsAreCurrent(const qmPlotweaveLevel& level) const;
    void UpdateText() const;
    // Appends card i's text to the buffer and signs it there.
    void MakeCardText(size_t card) const;
    // Once the first cards of a text made anew are in, room for all count cards at their rate: grown by
    // doubling, a large outline's text was copied again and again, each time into fresh memory.
    static constexpr size_t kReserveAfterCards = 256;
    void ReserveTextFor(size_t made, size_t count) const;
    // Empties the text and the per-card records for count cards, before the text is made anew.
    void ClearText(size_t count) const;
    // The card's text, its content left out when it is read in place.
    static void AppendCardText(const qmPlotweaveCard& card, bool contentInPlace, std::string& text);
    static constexpr size_t kSignatureWords = 8;
    // Sets the bit of every three-byte run of the text in the signature (kSignatureWords words).
    static void SignText(const char* text, size_t length, unsigned long long* signature);
    // The same for content read in place, through wxLowerSearchInPlaceBytes.
    static void SignTextInPlace(const char* text, size_t length, unsigned long long* signature);

    std::vector<qmPlotweaveCard*> m_cards;
    std::vector<qmPlotweaveTrack*> m_tracks;
    std::vector<size_t> m_trackStarts;
    bool m_built = false;
    unsigned long m_modelGeneration = 0;

    // Card i's text is m_text[m_starts[i], m_ends[i]), made at its text revision m_revisions[i]; all of
    // it as of m_textGeneration while m_textMade. A card whose text changes gets its new text at the end
    // of the buffer; m_unused counts the bytes left behind, which go when they are half the buffer.
    mutable std::vector<size_t> m_starts;
    mutable std::vector<size_t> m_ends;
    mutable std::vector<unsigned long> m_revisions;
    // Card i's content where it is read in place (the card's own bytes), else null.
    mutable std::vector<const std::string*> m_contentInPlace;
    mutable std::string m_text;
    mutable size_t m_unused = 0;
    // Card i's signature is m_signatures[i * kSignatureWords, (i + 1) * kSignatureWords).
    mutable std::vector<unsigned long long> m_signatures;
    // Cards whose annotations the text does not cover.
    mutable std::vector<size_t> m_alwaysListed;
    mutable bool m_textMade = false;
    mutable unsigned long m_textGeneration = 0;
    // While the text is made in steps: the cards made so far, and the text generation when it began.
    mutable bool m_stepping = false;
    mutable size_t m_steppedCards = 0;
    mutable unsigned long m_steppingGeneration = 0;
    mutable unsigned long m_steppingPlaceGeneration = 0;

    mutable std::vector<int> m_columns;
    mutable bool m_columnsRead = false;
    mutable unsigned long m_columnsPlaceGeneration = 0;
    // Per card: -1 while unknown, else the shown flag last set.
    mutable std::vector<signed char> m_shown;
};

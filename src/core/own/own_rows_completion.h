#pragma once

// Holes and completion of own rows for a wanted guarantee t: the own rows seen as a system
// (as the own-rows test sees them: bank numbers left out, the changing numbers renumbered to
// the design numbers 1..WZ by rank), the t-sets of the changing numbers that lie in no row,
// and the fewest rows found that, added to the own rows, put every such t-set in a row.

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

#include "app/messages.h"
#include "catalogue/make_design.h"
#include "rows/row_store.h"

namespace kombora {

// The own rows as a design.
struct OwnRowsCover {
    std::optional<MessageProblem> problem;  // rows unfit for the test, or more than 64 numbers
    int pool = 0;                           // WZ: the changing numbers
    int rowSize = 0;                        // RG: changing numbers per row
    std::vector<RowMask> rows;              // in design numbers
    std::vector<int> numbers;               // the user's number of design number d at d - 1
    std::vector<int> bank;                  // the bank numbers, ascending
};

// Prepares the parsed own rows in `rows` as the own-rows test does (PrepareOwnRowsTest, which
// also fills the number distribution and the bank numbers of the store).
OwnRowsCover OwnRowsAsCover(RowStore& rows, int32_t largestNumber);

struct OwnRowsHoles {
    std::optional<MessageProblem> problem;  // a guarantee outside 1..RG
    int64_t count = 0;                      // all t-sets of the changing numbers in no row
    // The first holes in ascending order, in the user's numbers, each ascending.
    std::vector<std::vector<int>> first;
};

// The t-sets of the changing numbers that lie in no own row: all counted, the first `limit`
// listed. Visits only the parts of the rows, however many t-sets there are.
OwnRowsHoles FindOwnRowsHoles(const OwnRowsCover& design, int guarantee, std::size_t limit);

struct CompletionRequest {
    int guarantee = 0;
    double seconds = 10;
    int threads = 2;
    uint64_t seed = 1;
    int64_t rounds = 0;  // at most this many rounds of the search; 0: as the time allows
};

struct OwnRowsCompletion {
    std::optional<MessageProblem> problem;  // why no search ran
    int64_t holes = 0;                      // holes of the own rows before the completion
    // The added rows in the user's numbers with the bank numbers, each ascending, the rows in
    // ascending order; empty when the own rows keep the guarantee already.
    std::vector<std::vector<int>> added;
    bool found = false;    // the own rows with `added` keep the guarantee
    bool stopped = false;  // a stop came; without `found` before the first completion
    int64_t rounds = 0;
    double seconds = 0;

    bool ok() const { return !problem; }
};

// Adds as few rows as the search finds within the time limit so that the own rows, which stay
// as they are, together with the added rows hold every t-set of the changing numbers. The added
// rows have RG changing numbers each, like the own rows. Stop and progress as MakeDesign.
OwnRowsCompletion CompleteOwnRows(const OwnRowsCover& design, const CompletionRequest& request,
                                  std::stop_token stop = {},
                                  const DesignProgressCallback& progress = {});

}  // namespace kombora

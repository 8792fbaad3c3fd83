// The filter's values as the request the page offers when a filter run found nothing.
#include "selection/design_offer.h"

#include <gtest/gtest.h>

namespace kombora {
namespace {

using P = FilterParam;

// Each case sets the filter's pool, tip size, guarantee and bank numbers, then gives the pool, row
// size and matches the request must carry. With exactly two bank numbers, 27 of 6 becomes 25 of 4.
// With "at most" or "no matter", pool and row stay as typed.
struct OfferCase {
    const char* name;
    int pool, tip, guarantee, bank;
    int bankChoice;  // kChoiceExact or kChoiceAtMost
    bool bankNoMatter;
    int wantPool, wantRow, wantMatches;
};

class DesignOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(DesignOffer, TakesTheFilterWithoutItsBankNumbers) {
    const OfferCase& c = GetParam();
    FilterParameters filter;
    filter.SetValue(P::TipSize, c.tip);
    filter.SetValue(P::Pool, c.pool);
    filter.SetValue(P::BankNumbers, c.bank);
    filter.SelectChoice(P::BankNumbers, c.bankChoice);
    filter.SetNoMatter(P::BankNumbers, c.bankNoMatter);
    filter.SetValue(P::Guarantee, c.guarantee);
    // Checked before the request is built, so a guarantee the filter would not hold fails here and
    // not as a wrong request.
    ASSERT_EQ(filter.Value(P::Guarantee), c.guarantee) << c.name;
    const DesignRequest request = DesignRequestFromFilter(filter);
    EXPECT_EQ(request.pool, c.wantPool) << c.name;
    EXPECT_EQ(request.rowSize, c.wantRow) << c.name;
    EXPECT_EQ(request.matches, c.wantMatches) << c.name;
    // In every case the drawn count equals the matches, and the seconds are 10.
    EXPECT_EQ(request.drawn, c.wantMatches) << c.name;
    EXPECT_EQ(request.seconds, 10) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Filters, DesignOffer,
    ::testing::Values(
        OfferCase{"no bank numbers", 27, 6, 4, 0, kChoiceExact, false, 27, 6, 4},
        OfferCase{"two bank numbers exact", 27, 6, 4, 2, kChoiceExact, false, 25, 4, 4},
        // The guarantee cannot exceed the row the bank numbers leave.
        OfferCase{"guarantee above the row", 20, 6, 5, 2, kChoiceExact, false, 18, 4, 4},
        OfferCase{"at most two bank numbers", 27, 6, 4, 2, kChoiceAtMost, false, 27, 6, 4},
        OfferCase{"bank numbers no matter", 30, 7, 3, 2, kChoiceExact, true, 30, 7, 3}),
    [](const auto& info) {
        // Parameter names may hold only letters, digits and underscores, so "no bank numbers"
        // becomes "no_bank_numbers".
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') ch = '_';
        }
        return name;
    });

}  // namespace
}  // namespace kombora

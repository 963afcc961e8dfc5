// Common divisor and common multiple of two factorization tables.

#include "arith/arith.h"
#include "support.h"

#include <cstdint>
#include <numeric>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace brevix_test;

using Combine = void (*)(std::int16_t[][2], std::int16_t[][2], std::int16_t[][2]);

// After a call, every row of an input before its terminator is consumed
// and keeps its exponent, and the terminator row is left as it was.
void expect_consumed(const Table& after, const Table& before)
{
	int i = 0;
	for (; before.rows[i][0] != arith::terminator_prime; ++i) {
		EXPECT_EQ(after.rows[i][0], arith::consumed_prime) << "row " << i;
		EXPECT_EQ(after.rows[i][1], before.rows[i][1]) << "row " << i;
	}
	EXPECT_EQ(after.rows[i][0], arith::terminator_prime);
	EXPECT_EQ(after.rows[i][1], before.rows[i][1]);
	EXPECT_EQ(rows_written(after), rows_written(before));
}

struct Case {
	const char* name;
	Table num1, num2;
	Rows expected;
};

// Runs combine on each case and checks its result, the rows it wrote and
// the consumed inputs. bound gives the rows of the result that the
// contract lets the call write, from the rows of the two inputs.
void check_cases(Combine combine, const std::vector<Case>& cases, int (*bound)(int, int))
{
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		Table num1 = c.num1;
		Table num2 = c.num2;
		Table res;
		combine(num1.rows, num2.rows, res.rows);
		EXPECT_EQ(rows_of(res), c.expected);
		EXPECT_EQ(rows_written(res), static_cast<int>(c.expected.size()) + 1);
		EXPECT_LE(rows_written(res), bound(static_cast<int>(rows_of(c.num1).size()),
		                                   static_cast<int>(rows_of(c.num2).size())));
		expect_consumed(num1, c.num1);
		expect_consumed(num2, c.num2);

		// The consumed inputs have nothing left to match.
		Table again;
		combine(num1.rows, num2.rows, again.rows);
		EXPECT_EQ(rows_of(again), Rows{});
		EXPECT_EQ(arith::calc_number(again.rows), 1);
	}
}

int gcd_bound(int r1, int r2)
{
	return std::min(r1, r2) + 1;
}
int lcm_bound(int r1, int r2)
{
	return r1 + r2 + 1;
}

TEST(CalcGcd, Cases)
{
	check_cases(arith::calc_GCD,
	            {
	                {"12 and 18", factorized(12), factorized(18), {{2, 1}, {3, 1}}},
	                {"12 and 9", factorized(12), factorized(9), {{3, 1}}},
	                {"360 and 84", factorized(360), factorized(84), {{2, 2}, {3, 1}}},
	                {"7 and 10", factorized(7), factorized(10), {}},
	                {"empty and 6", table_of({}), factorized(6), {}},
	                {"6 and empty", factorized(6), table_of({}), {}},
	                {"210 and 30030",
	                 factorized(210),
	                 factorized(30030),
	                 {{2, 1}, {3, 1}, {5, 1}, {7, 1}}},
	                {"primes out of order",
	                 table_of({{5, 2}, {2, 4}}),
	                 table_of({{2, 1}, {5, 3}}),
	                 {{5, 2}, {2, 1}}},
	                {"repeated prime matches once",
	                 table_of({{2, 1}, {2, 3}}),
	                 table_of({{2, 2}}),
	                 {{2, 1}}},
	                {"repeated prime in num2",
	                 table_of({{3, 4}}),
	                 table_of({{3, 2}, {3, 1}}),
	                 {{3, 2}}},
	                {"consumed rows are passed over",
	                 table_of({{1, 5}, {3, 1}}),
	                 table_of({{1, 4}, {3, 2}}),
	                 {{3, 1}}},
	            },
	            gcd_bound);
}

TEST(CalcLcm, Cases)
{
	check_cases(
	    arith::calc_LCM,
	    {
	        {"12 and 18", factorized(12), factorized(18), {{2, 2}, {3, 2}}},
	        {"7 and 10", factorized(7), factorized(10), {{7, 1}, {2, 1}, {5, 1}}},
	        {"empty and 6", table_of({}), factorized(6), {{2, 1}, {3, 1}}},
	        {"6 and empty", factorized(6), table_of({}), {{2, 1}, {3, 1}}},
	        {"360 and 84", factorized(360), factorized(84), {{2, 3}, {3, 2}, {5, 1}, {7, 1}}},
	        // The consumed rows once came along and pushed 11 and 13
	        // past the eleven rows that calc_number reads.
	        {"210 and 30030 keep 11 and 13",
	         factorized(210),
	         factorized(30030),
	         {{2, 1}, {3, 1}, {5, 1}, {7, 1}, {11, 1}, {13, 1}}},
	        {"repeated prime matches once",
	         table_of({{2, 1}, {2, 3}}),
	         table_of({{2, 2}}),
	         {{2, 2}, {2, 3}}},
	        {"consumed rows are not copied",
	         table_of({{1, 5}, {3, 1}}),
	         table_of({{1, 4}, {3, 2}, {7, 1}}),
	         {{3, 2}, {7, 1}}},
	    },
	    lcm_bound);
}

TEST(CalcLcm, ProductOf210And30030Is30030)
{
	Table num1 = factorized(210);
	Table num2 = factorized(30030);
	Table res;
	arith::calc_LCM(num1.rows, num2.rows, res.rows);
	EXPECT_EQ(arith::calc_number(res.rows), 30030);
}

// Calls check(n1, n2, res) with res the result of combine on the tables of
// n1 and n2, for pairs spread over the whole positive domain.
template <typename Check>
void for_spread_of_pairs(Combine combine, Check check)
{
	for (int n1 = 1; n1 <= 32767; n1 += 97) {
		for (int n2 = 1; n2 <= 32767; n2 += 89) {
			Table num1 = factorized(static_cast<std::int16_t>(n1));
			Table num2 = factorized(static_cast<std::int16_t>(n2));
			Table res;
			combine(num1.rows, num2.rows, res.rows);
			check(n1, n2, res);
		}
	}
}

// The products against the standard library's divisor and multiple. The
// multiple is compared modulo 2^16, as calc_number wraps it.
TEST(CalcGcd, ProductIsTheGreatestCommonDivisor)
{
	for_spread_of_pairs(arith::calc_GCD, [](int n1, int n2, const Table& res) {
		ASSERT_LE(rows_written(res), arith::factorization_rows);
		ASSERT_EQ(arith::calc_number(res.rows), std::gcd(n1, n2)) << n1 << " and " << n2;
	});
}

TEST(CalcLcm, ProductIsTheLeastCommonMultiple)
{
	for_spread_of_pairs(arith::calc_LCM, [](int n1, int n2, const Table& res) {
		ASSERT_LE(rows_written(res), arith::read_rows);
		const long long lcm = std::lcm(static_cast<long long>(n1), n2);
		ASSERT_EQ(arith::calc_number(res.rows), static_cast<std::int16_t>(lcm))
		    << n1 << " and " << n2;
	});
}

} // namespace

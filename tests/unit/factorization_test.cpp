// Prime test, multiplicities, factorization tables, their product and
// printout.

#include "arith/arith.h"
#include "support.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace {

using namespace brevix_test;

// Both bounds are held as int so that a loop up to max16 can end. A 16-bit counter could never
// exceed 32767, and the condition p <= max16 would stay true forever.
constexpr int min16 = std::numeric_limits<std::int16_t>::min();
constexpr int max16 = std::numeric_limits<std::int16_t>::max();

// Plain trial division by every integer, the slow and obvious way.
bool reference_is_prime(int p)
{
	if (p < 2)
		return false;
	// The square of i is computed in int. For p up to 32767 the loop stops by i = 182, whose
	// square is 33124, so nothing overflows.
	for (int i = 2; i * i <= p; ++i)
		if (p % i == 0)
			return false;
	return true;
}

// The multiplicity of p in n, found by dividing it out repeatedly. A p that is not prime counts as
// 0 even where it divides n, as 4 divides 360.
int reference_order(int n, int p)
{
	// Zero has to leave here: 0 % p is 0 for every p, so the division loop below would never end.
	if (n == 0 || !reference_is_prime(p))
		return 0;
	// In int the negation of -32768 is 32768, which a 16-bit value could not hold. It equals 2^15,
	// so its order for 2 comes out as 15.
	int m = n < 0 ? -n : n;
	int order = 0;
	// For n = 360 and p = 2, m goes 360, 180, 90, 45 and the order is 3.
	for (; m % p == 0; m /= p)
		++order;
	return order;
}

// 32749 is the largest prime below 2^15, and 32767 is 7 * 31 * 151. The squares 9, 25, 49 and 121
// catch a divisor search that stops one short of the root.
TEST(IsPrime, Cases)
{
	const struct {
		std::int16_t p;
		arith::boolean expected;
	} cases[] = {
	    {0, 0}, {1, 0}, {-1, 0}, {-2, 0}, {-7, 0}, {min16, 0}, {2, 1},     {3, 1},
	    {4, 0}, {5, 1}, {9, 0},  {25, 0}, {49, 0}, {121, 0},   {32749, 1}, {32767, 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.p);
		EXPECT_EQ(arith::is_prime(c.p), c.expected);
	}
}

TEST(IsPrime, MatchesTrialDivisionOverTheWholeDomain)
{
	for (int p = min16; p <= max16; ++p)
		ASSERT_EQ(arith::is_prime(static_cast<std::int16_t>(p)),
		          reference_is_prime(p) ? 1 : 0)
		    << "p = " << p;
}

TEST(GetOrder, Cases)
{
	const struct {
		std::int16_t n, p, expected;
	} cases[] = {
	    {360, 2, 3},
	    {360, 3, 2},
	    {360, 5, 1},
	    {360, 4, 0},
	    {360, 7, 0},
	    {-360, 2, 3},
	    {16384, 2, 14},
	    {-16384, 2, 14},
	    {32767, 7, 1},
	    {32767, 151, 1},
	    {32749, 32749, 1},
	    {360, 1, 0},
	    {360, 0, 0},
	    {360, -2, 0},
	    {1, 2, 0},
	    {-1, 3, 0},
	    // Every power divides 0, and 32768 is 2^15: both once hung.
	    {0, 2, 0},
	    {0, 3, 0},
	    {0, 32749, 0},
	    {min16, 2, 15},
	    {min16, 3, 0},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(testing::Message() << "n = " << c.n << ", p = " << c.p);
		EXPECT_EQ(arith::get_order(c.n, c.p), c.expected);
	}
}

TEST(GetOrder, CountsTheMultiplicityOverTheWholeDomain)
{
	// Primes are mixed with values that are not prime, for which the order must be 0 throughout.
	// 181 is the largest prime whose square, 32761, still fits in a signed 16-bit value.
	const int candidates[] = {min16, -3, -2, 0,  1,  2,   3,   4,     5,
	                          6,     7,  11, 13, 31, 151, 181, 32749, max16};
	for (int p : candidates)
		for (int n = min16; n <= max16; ++n)
			ASSERT_EQ(arith::get_order(static_cast<std::int16_t>(n),
			                           static_cast<std::int16_t>(p)),
			          reference_order(n, p))
			    << "n = " << n << ", p = " << p;
}

TEST(CalcFactorization, Cases)
{
	const struct {
		std::int16_t n;
		Rows expected;
	} cases[] = {
	    {360, {{2, 3}, {3, 2}, {5, 1}}},
	    {1, {}},
	    {0, {}},
	    {-1, {}},
	    {-360, {}},
	    {min16, {}},
	    {2, {{2, 1}}},
	    {4, {{2, 2}}},
	    {49, {{7, 2}}},
	    {16384, {{2, 14}}},
	    {30030, {{2, 1}, {3, 1}, {5, 1}, {7, 1}, {11, 1}, {13, 1}}},
	    {32749, {{32749, 1}}},
	    {32767, {{7, 1}, {31, 1}, {151, 1}}},
	    {32766, {{2, 1}, {3, 1}, {43, 1}, {127, 1}}},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.n);
		const Table t = factorized(c.n);
		EXPECT_EQ(rows_of(t), c.expected);
		// Only the terminator's prime is written, nothing after it.
		EXPECT_EQ(rows_written(t), static_cast<int>(c.expected.size()) + 1);
		// rows_written counts a row as soon as either field changes, so a write to the
		// terminator's exponent would pass unseen there and needs its own check.
		EXPECT_EQ(t.rows[c.expected.size()][1], untouched);
	}
}

TEST(CalcFactorization, WritesAscendingPrimesWhoseProductIsNOverTheWholeDomain)
{
	for (int n = min16; n <= max16; ++n) {
		const Table t = factorized(static_cast<std::int16_t>(n));
		const Rows rows = rows_of(t);
		// The table has more rows than factorization_rows, so a write past that limit lands in
		// spare room, where it can be counted.
		ASSERT_LE(rows_written(t), arith::factorization_rows) << "n = " << n;
		if (n <= 1) {
			ASSERT_TRUE(rows.empty()) << "n = " << n;
			continue;
		}
		// The product is wider than 16 bits so that a wrong table cannot wrap around to n by
		// chance.
		long long product = 1;
		// Starting from 1 lets the strict comparison cover the first prime too. Being strict, it
		// also rejects a prime listed twice.
		int previous = 1;
		for (const auto& [prime, exponent] : rows) {
			ASSERT_TRUE(reference_is_prime(prime))
			    << "n = " << n << ", prime " << prime;
			ASSERT_GT(prime, previous) << "n = " << n;
			ASSERT_EQ(exponent, reference_order(n, prime)) << "n = " << n;
			for (int e = 0; e < exponent; ++e)
				product *= prime;
			previous = prime;
		}
		ASSERT_EQ(product, n);
	}
}

// The range starts at 1 because every smaller n yields an empty table, whose product is 1 and not
// n.
TEST(CalcNumber, InvertsCalcFactorizationOverThePositiveDomain)
{
	for (int n = 1; n <= max16; ++n) {
		const Table t = factorized(static_cast<std::int16_t>(n));
		ASSERT_EQ(arith::calc_number(t.rows), n);
	}
}

// Results are reduced modulo 2^16 and read as signed: 3^11 is 177147, which leaves 46075, or
// -19461. Each power is truncated before it is multiplied, so 2^-1 times 3 gives 0, not 1.5 cut to
// 1. 0xAAAB is the inverse of 3 modulo 2^16, since three times it is 0x20001.
TEST(CalcNumber, TablesThatCalcFactorizationDoesNotWrite)
{
	const struct {
		const char* name;
		Table table;
		std::int16_t expected;
	} cases[] = {
	    {"only a terminator", table_of({}), 1},
	    {"360", table_of({{2, 3}, {3, 2}, {5, 1}}), 360},
	    {"exponent 0", table_of({{7, 0}, {3, 1}}), 3},
	    {"negative exponent truncates to 0", table_of({{2, -1}, {3, 1}}), 0},
	    {"odd prime to a negative power", table_of({{3, -1}}), 0},
	    {"2^15 wraps", table_of({{2, 15}}), -32768},
	    {"2^16 wraps to 0", table_of({{2, 16}}), 0},
	    {"3^11 wraps", table_of({{3, 11}}), -19461},
	    {"3^40 is exact modulo 2^16", table_of({{3, 40}}), -6111},
	    {"17^16 is exact modulo 2^16", table_of({{17, 16}}), 30977},
	    {"negative prime", table_of({{-3, 3}}), -27},
	    {"0^0", table_of({{0, 0}}), 1},
	    {"0^1", table_of({{0, 1}, {5, 1}}), 0},
	    {"0 to a negative power", table_of({{0, -1}}), 0},
	    {"consumed row", table_of({{1, 7}, {5, 2}}), 25},
	    {"1 to a negative power", table_of({{1, -5}}), 1},
	    {"largest exponent", table_of({{3, max16}}), static_cast<std::int16_t>(0xAAAB)},
	    {"product wraps", table_of({{181, 1}, {181, 1}, {3, 1}}), 32747},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(arith::calc_number(c.table.rows), c.expected);
	}
}

TEST(CalcNumber, ReadsElevenRowsAtMost)
{
	// Eleven rows of 2 and no terminator: a twelfth row of 0 would make
	// the product 0 if it were read.
	Table t;
	for (int i = 0; i < arith::read_rows; ++i) {
		t.rows[i][0] = 2;
		t.rows[i][1] = 1;
	}
	t.rows[arith::read_rows][0] = 0;
	// The exponent must not be 0 here: 0^0 counts as 1, and reading the extra row would then leave
	// the product unchanged.
	t.rows[arith::read_rows][1] = 1;
	EXPECT_EQ(arith::calc_number(t.rows), 2048);
}

// Where the real power of a double is exact, below 2^53, the product is its
// truncation reduced to 16 bits.
TEST(CalcNumber, AgreesWithTheExactRealPower)
{
	for (int prime = -200; prime <= 200; ++prime) {
		// A row with this prime would end the table instead of contributing a power.
		if (prime == arith::terminator_prime)
			continue;
		for (int exponent = 0; exponent <= 60; ++exponent) {
			const double power = std::pow(prime, exponent);
			// Magnitudes never shrink as the exponent grows, so no later exponent could come back
			// under the limit. For 0 and 1 the limit is never reached and all exponents run.
			if (std::fabs(power) >= 0x1p53)
				break;
			// The step through long long matters: converting a double that is out of range
			// straight to 16 bits is undefined, while the integer narrowing keeps the low 16 bits.
			const auto low = static_cast<std::int16_t>(static_cast<long long>(power));
			Table t = table_of({{prime, exponent}});
			ASSERT_EQ(arith::calc_number(t.rows), low) << prime << "^" << exponent;
		}
	}
}

// The first printed line holds the primes including the terminator, the second the exponents
// without the terminator's.
TEST(PrintFactorization, Cases)
{
	Table eleven;
	Table ten;
	for (int i = 0; i < arith::read_rows; ++i) {
		eleven.rows[i][0] = ten.rows[i][0] = static_cast<std::int16_t>(i + 2);
		eleven.rows[i][1] = ten.rows[i][1] = static_cast<std::int16_t>(i);
	}
	// This replaces the prime 12 but leaves the exponent 10 in place, so printing the terminator's
	// exponent would show up as an extra 10.
	ten.rows[10][0] = arith::terminator_prime;
	eleven.rows[11][0] = arith::terminator_prime; // past the rows that are read

	const struct {
		const char* name;
		Table table;
		std::string expected;
	} cases[] = {
	    {"360", table_of({{2, 3}, {3, 2}, {5, 1}}), "\n2 3 5 -1 \n3 2 1 "},
	    {"only a terminator", table_of({}), "\n-1 \n"},
	    {"negative and zero fields", table_of({{-5, 0}, {0, -3}, {1, 2}}),
	     "\n-5 0 1 -1 \n0 -3 2 "},
	    {"extremes", table_of({{32767, -32768}}), "\n32767 -1 \n-32768 "},
	    {"terminator in row 10", ten, "\n2 3 4 5 6 7 8 9 10 11 -1 \n0 1 2 3 4 5 6 7 8 9 "},
	    {"no terminator in 11 rows", eleven,
	     "\n2 3 4 5 6 7 8 9 10 11 12 \n0 1 2 3 4 5 6 7 8 9 10 "},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.name);
		EXPECT_EQ(captured([&](std::FILE* out) {
			          arith::print_factorization(c.table.rows, out);
		          }),
		          c.expected);
	}
}

} // namespace

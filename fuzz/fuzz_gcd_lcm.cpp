// calc_GCD and calc_LCM on two terminated tables of up to twelve rows
// each, with repeated primes, consumed rows, zero and negative values. Each
// table and each result is allocated to exactly the rows that the contract
// in arith.h asks for, so AddressSanitizer reports any row written past
// them. Tables made by calc_factorization are checked against the divisor
// and multiple of their numbers.

#include "arith/arith.h"
#include "fuzz_input.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <string>

using brevix_fuzz::fail;

namespace {

using Table = brevix_fuzz::ExactTable;

constexpr int max_rows = 12;

// Primes that collide often, the consumed mark and values that are no
// primes at all.
constexpr std::int16_t small_primes[] = {2, 3, 5, 7, 2, 3, 1, 0, -3, 32749, 13, 4};

// A table of up to max_rows rows and its terminator, in exactly that many
// rows.
Table read_table(brevix_fuzz::Input& input, int* rows)
{
	const auto header = input.take<std::uint8_t>();
	*rows = header % (max_rows + 1);
	const bool raw = (header & 0x80) != 0;
	Table t(*rows + 1);
	for (int row = 0; row < *rows; ++row) {
		auto prime = input.take<std::int16_t>();
		if (!raw)
			prime = small_primes[static_cast<std::uint16_t>(prime) %
			                     std::size(small_primes)];
		// A -1 would end the table early and leave the rest unread.
		if (prime == arith::terminator_prime)
			prime = 0;
		t.rows[row][0] = prime;
		t.rows[row][1] = raw ? input.take<std::int16_t>() : input.take<std::int8_t>();
	}
	t.rows[*rows][0] = arith::terminator_prime;
	t.rows[*rows][1] = input.take<std::int16_t>();
	return t;
}

Table copy_of(const Table& t, int rows)
{
	Table c(rows + 1);
	std::copy_n(&t.rows[0][0], 2 * (rows + 1), &c.rows[0][0]);
	return c;
}

// Every row before the terminator consumed with its exponent kept, and the
// terminator row as it was.
void check_consumed(const Table& after, const Table& before, int rows, const char* name)
{
	for (int row = 0; row < rows; ++row)
		if (after.rows[row][0] != arith::consumed_prime ||
		    after.rows[row][1] != before.rows[row][1])
			fail("an input row is not consumed as promised", name);
	if (after.rows[rows][0] != arith::terminator_prime ||
	    after.rows[rows][1] != before.rows[rows][1])
		fail("an input terminator changed", name);
}

void check_terminated(const Table& res, int rows, const char* name)
{
	for (int row = 0; row < rows; ++row)
		if (res.rows[row][0] == arith::terminator_prime)
			return;
	fail("the result has no terminator", name);
}

using Combine = void (*)(std::int16_t[][2], std::int16_t[][2], std::int16_t[][2]);

// Runs combine on copies of two tables with a result of res_rows rows,
// checks what the header promises of any input, and returns the result.
Table run(Combine combine, const char* name, const Table& num1, int r1, const Table& num2, int r2,
          int res_rows)
{
	Table a = copy_of(num1, r1), b = copy_of(num2, r2);
	Table res(res_rows);
	combine(a.rows, b.rows, res.rows);
	check_consumed(a, num1, r1, name);
	check_consumed(b, num2, r2, name);
	check_terminated(res, res_rows, name);
	return res;
}

void check_any_tables(const Table& num1, int r1, const Table& num2, int r2)
{
	run(arith::calc_GCD, "calc_GCD", num1, r1, num2, r2, std::min(r1, r2) + 1);
	const Table lcm = run(arith::calc_LCM, "calc_LCM", num1, r1, num2, r2, r1 + r2 + 1);
	for (int row = 0; lcm.rows[row][0] != arith::terminator_prime; ++row)
		if (lcm.rows[row][0] == arith::consumed_prime)
			fail("calc_LCM copied a consumed row");
}

// Tables of two numbers from calc_factorization: the common divisor's
// product divides both numbers and is their greatest common divisor, and
// the common multiple fits in the rows that readers look at.
void check_factorizations(std::int16_t n1, std::int16_t n2)
{
	Table a(arith::factorization_rows);
	Table b(arith::factorization_rows);
	Table res(arith::read_rows);

	arith::calc_factorization(n1, a.rows);
	arith::calc_factorization(n2, b.rows);
	arith::calc_GCD(a.rows, b.rows, res.rows);
	const int gcd = arith::calc_number(res.rows);
	if (n1 % gcd != 0 || n2 % gcd != 0 || gcd != std::gcd(int{n1}, int{n2}))
		fail("calc_GCD", std::to_string(n1) + " and " + std::to_string(n2));

	arith::calc_factorization(n1, a.rows);
	arith::calc_factorization(n2, b.rows);
	arith::calc_LCM(a.rows, b.rows, res.rows);
	const auto lcm = static_cast<std::int16_t>(std::lcm(static_cast<long long>(n1), n2));
	if (arith::calc_number(res.rows) != lcm)
		fail("calc_LCM", std::to_string(n1) + " and " + std::to_string(n2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	brevix_fuzz::Input input(data, size);
	if ((input.take<std::uint8_t>() & 1) != 0) {
		// The numbers are taken in 1 to 32767, where tables exist.
		const auto n1 =
		    static_cast<std::int16_t>((input.take<std::uint16_t>() % 32767) + 1);
		const auto n2 =
		    static_cast<std::int16_t>((input.take<std::uint16_t>() % 32767) + 1);
		check_factorizations(n1, n2);
		return 0;
	}
	int r1 = 0, r2 = 0;
	const Table num1 = read_table(input, &r1);
	const Table num2 = read_table(input, &r2);
	check_any_tables(num1, r1, num2, r2);
	return 0;
}

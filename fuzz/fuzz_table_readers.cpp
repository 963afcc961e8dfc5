// calc_number and print_factorization on any table of eleven rows, the
// most that they may read, allocated to exactly that size.

#include "arith/arith.h"
#include "fuzz_input.h"

#include <cstddef>
#include <cstdint>
#include <string>

using brevix_fuzz::fail;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	brevix_fuzz::Input input(data, size);

	// The first byte may place a terminator, so that tables with one in
	// any row and tables with none are both common.
	const unsigned terminator_at = input.take<std::uint8_t>() % 16;
	brevix_fuzz::ExactTable t(arith::read_rows);
	std::int16_t(*table)[2] = t.rows;
	for (int row = 0; row < arith::read_rows; ++row) {
		table[row][0] = input.take<std::int16_t>();
		table[row][1] = input.take<std::int16_t>();
	}
	if (terminator_at < arith::read_rows)
		table[terminator_at][0] = arith::terminator_prime;

	int rows = 0;
	while (rows < arith::read_rows && table[rows][0] != arith::terminator_prime)
		++rows;

	const std::int16_t product = arith::calc_number(table);
	if (rows == 0 && product != 1)
		fail("the product of an empty table is not 1");

	// Two lines: the primes and the terminator (when there is one among
	// the rows read), then the exponents, each number followed by a space.
	std::string expected = "\n";
	for (int row = 0; row < rows; ++row)
		expected += std::to_string(table[row][0]) + " ";
	if (rows < arith::read_rows)
		expected += "-1 ";
	expected += "\n";
	for (int row = 0; row < rows; ++row)
		expected += std::to_string(table[row][1]) + " ";
	const std::string printed =
	    brevix_fuzz::captured([&](std::FILE* out) { arith::print_factorization(table, out); });
	if (printed != expected)
		fail("print_factorization", printed);
	return 0;
}

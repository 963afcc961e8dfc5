// Helpers shared by the arithmetic tests: factorization tables that show
// stray writes, and the capture of printed output.

#ifndef BREVIX_TESTS_SUPPORT_H
#define BREVIX_TESTS_SUPPORT_H

#include "arith/arith.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace brevix_test {

using Row = std::pair<int, int>;
using Rows = std::vector<Row>;

// A value that no routine writes, so that a row still holding it was left
// alone.
inline constexpr std::int16_t untouched = 0x7A7A;

// A factorization table with room to spare. Every field starts as
// untouched.
struct Table {
	static constexpr int capacity = 32;
	arith::factor_row rows[capacity];

	Table()
	{
		for (auto& row : rows)
			row[0] = row[1] = untouched;
	}
};

// The table holding rows and then a terminator.
inline Table table_of(std::initializer_list<Row> rows)
{
	Table t;
	int i = 0;
	for (const auto& [prime, exponent] : rows) {
		t.rows[i][0] = static_cast<std::int16_t>(prime);
		t.rows[i][1] = static_cast<std::int16_t>(exponent);
		++i;
	}
	t.rows[i][0] = arith::terminator_prime;
	return t;
}

inline Table factorized(std::int16_t n)
{
	Table t;
	arith::calc_factorization(n, t.rows);
	return t;
}

// The rows of t before its terminator. A table with no terminator within
// its capacity fails the calling test.
inline Rows rows_of(const Table& t)
{
	Rows rows;
	for (const auto& row : t.rows) {
		if (row[0] == arith::terminator_prime)
			return rows;
		rows.emplace_back(row[0], row[1]);
	}
	ADD_FAILURE() << "no terminator in the table";
	return rows;
}

// The number of rows written, terminator included, judged by the first
// row after which every field is untouched.
inline int rows_written(const Table& t)
{
	int used = 0;
	for (int i = 0; i < Table::capacity; ++i)
		if (t.rows[i][0] != untouched || t.rows[i][1] != untouched)
			used = i + 1;
	return used;
}

// The file through which captured output passes: one for the process,
// made by tmpfile, so that test processes running side by side, of one
// build tree or of several, never share it. The system removes it when the
// process ends.
inline std::FILE* capture_file()
{
	static std::FILE* const file = std::tmpfile();
	return file;
}

// What print writes to the stream it is given, byte for byte.
template <typename Print>
std::string captured(Print print)
{
	std::FILE* f = capture_file();
	if (f == nullptr) {
		ADD_FAILURE() << "no file to capture output in";
		return {};
	}
	// Earlier output may linger past the end of this one; only the bytes
	// up to the end of this write are read back.
	std::rewind(f);
	print(f);
	const long end = std::ftell(f);
	std::rewind(f);
	std::string text(static_cast<std::size_t>(end), '\0');
	text.resize(std::fread(text.data(), 1, text.size(), f));
	return text;
}

} // namespace brevix_test

#endif // BREVIX_TESTS_SUPPORT_H

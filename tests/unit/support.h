// Helpers shared by the arithmetic tests: factorization tables that show
// stray writes, and the capture of printed output.

#ifndef BREVIX_TESTS_SUPPORT_H
#define BREVIX_TESTS_SUPPORT_H

#include "arith/arith.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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

// The file through which captured output passes, private to the process:
// test processes run side by side, of one build tree or of several, and
// must never read each other's output. std::tmpfile gives no such promise:
// the C runtime of Windows names its files in a way that two processes can
// share, and makes them in the root of the drive, where a normal user may
// not write. The file is made exclusively in the temporary folder, named
// after the process, so that no other process holds it. Its name goes at
// once on POSIX systems, where an open file outlives it; Windows removes the
// file when the process closes it, at exit or when the process dies.
// nullptr when no such file could be made.
inline std::FILE* capture_file()
{
	static std::FILE* const file = [] {
		std::error_code error;
		// GetTempPath on Windows, which follows TMP; TMPDIR or /tmp on
		// POSIX systems.
		const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
		if (error)
			return static_cast<std::FILE*>(nullptr);
#ifdef _WIN32
		const auto pid = static_cast<unsigned long>(_getpid());
#else
		const auto pid = static_cast<unsigned long>(getpid());
#endif
		// A file that a process of the same id left behind, killed before
		// its removal, takes the next name.
		for (int attempt = 0; attempt < 100; ++attempt) {
			const std::filesystem::path path =
			    folder / ("brevix-capture-" + std::to_string(pid) + "-" +
			              std::to_string(attempt) + ".tmp");
#ifdef _WIN32
			// _O_TEMPORARY deletes the file when it is closed.
			const int fd = _wopen(
			    path.c_str(), _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_TEMPORARY,
			    _S_IREAD | _S_IWRITE);
			if (fd >= 0)
				return _fdopen(fd, "w+b");
#else
			const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
			if (fd >= 0) {
				unlink(path.c_str());
				return fdopen(fd, "w+b");
			}
#endif
			if (errno != EEXIST)
				break;
		}
		return static_cast<std::FILE*>(nullptr);
	}();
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

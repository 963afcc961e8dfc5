// Reading fuzzer input as the values the arithmetic routines take, and
// capturing what they print.

#ifndef BREVIX_FUZZ_FUZZ_INPUT_H
#define BREVIX_FUZZ_FUZZ_INPUT_H

#include "arith/arith.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace brevix_fuzz {

// Hands out the input's bytes in order; past the end every value is 0.
class Input
{
public:
	Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

	template <typename T>
	T take()
	{
		T value{};
		unsigned char bytes[sizeof(T)] = {};
		const std::size_t n = size_ < sizeof(T) ? size_ : sizeof(T);
		std::memcpy(bytes, data_, n);
		data_ += n;
		size_ -= n;
		std::memcpy(&value, bytes, sizeof(T));
		return value;
	}

	bool empty() const { return size_ == 0; }

private:
	const std::uint8_t* data_;
	std::size_t size_;
};

// A factorization table allocated to exactly n rows on the heap, so that
// AddressSanitizer reports any access to a row past them.
struct ExactTable {
	explicit ExactTable(int n)
	    : owner(std::make_unique<arith::factor_row[]>(static_cast<std::size_t>(n))),
	      rows(owner.get())
	{
	}

	std::unique_ptr<arith::factor_row[]> owner;
	arith::factor_row* rows;
};

// Stops the run as a finding: libFuzzer keeps the input that got here.
[[noreturn]] inline void fail(const char* what, const std::string& detail = {})
{
	std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.c_str());
	std::abort();
}

// What print writes to a stream, in memory.
template <typename Print>
std::string captured(Print print)
{
	char* buffer = nullptr;
	std::size_t size = 0;
	std::FILE* out = open_memstream(&buffer, &size);
	if (out == nullptr)
		fail("open_memstream");
	print(out);
	std::fclose(out);
	std::string text(buffer, size);
	std::free(buffer);
	return text;
}

} // namespace brevix_fuzz

#endif // BREVIX_FUZZ_FUZZ_INPUT_H

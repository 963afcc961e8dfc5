// The routines that GCC calls on the DOS target in place of instructions
// the processor lacks or that the freestanding code leaves to a library:
// double arithmetic, comparisons and conversions, 64-bit division, block
// copies and fills, and the two mathematics functions the module uses.
//
// This file serves the DOS build alone. Each routine is a thin wrapper
// that moves its reals to bit patterns and back, so that this file and
// the ones it calls never use a real operation and cannot call
// themselves. The return conventions are those GCC expects of its own
// helpers.

#include "dos/format.h"
#include "dos/int64.h"
#include "dos/softfloat.h"

#include <cstdarg>
#include <cstdint>

// The handler of a fatal error, given by the rest of the runtime: it
// writes the message, then length characters of detail and a newline, to
// the standard error and ends the program with status 255.
extern "C" [[noreturn]] void dos_fatal_detail(const char* message, const char* detail,
                                              unsigned length);

namespace {

// A double's text: "%.17f" writes at most 309 digits before the point.
struct real_text {
	char text[330];
	unsigned length;
};

void append_real_text(void* context, const char* text, unsigned length)
{
	auto* target = static_cast<real_text*>(context);
	for (unsigned i = 0; i < length && target->length < sizeof target->text; ++i) {
		target->text[target->length++] = text[i];
	}
}

void format_real_text(real_text& target, const char* format, ...)
{
	std::va_list args;
	va_start(args, format);
	dos::vformat({append_real_text, &target}, format, args);
	va_end(args);
}

using size_type = decltype(sizeof 0);

std::uint64_t bits(double x)
{
	return __builtin_bit_cast(std::uint64_t, x);
}

double real(std::uint64_t a)
{
	return __builtin_bit_cast(double, a);
}

// The order for the helpers that must report a NaN as less than
// everything: __gtdf2 and __gedf2 return a positive value or zero only
// when their comparison holds.
int order_nan_low(double a, double b)
{
	const int order = dos::f64_compare(bits(a), bits(b));
	return order == 2 ? -1 : order;
}

} // namespace

extern "C" {

double __adddf3(double a, double b)
{
	return real(dos::f64_add(bits(a), bits(b)));
}

double __subdf3(double a, double b)
{
	return real(dos::f64_sub(bits(a), bits(b)));
}

double __muldf3(double a, double b)
{
	return real(dos::f64_mul(bits(a), bits(b)));
}

double __divdf3(double a, double b)
{
	return real(dos::f64_div(bits(a), bits(b)));
}

double __negdf2(double a)
{
	return real(dos::f64_neg(bits(a)));
}

// The comparisons that hold only when the operands are ordered report an
// unordered pair as 2, which makes each of them false.
int __eqdf2(double a, double b)
{
	return dos::f64_compare(bits(a), bits(b));
}

int __nedf2(double a, double b)
{
	return dos::f64_compare(bits(a), bits(b));
}

int __ltdf2(double a, double b)
{
	return dos::f64_compare(bits(a), bits(b));
}

int __ledf2(double a, double b)
{
	return dos::f64_compare(bits(a), bits(b));
}

int __gtdf2(double a, double b)
{
	return order_nan_low(a, b);
}

int __gedf2(double a, double b)
{
	return order_nan_low(a, b);
}

int __unorddf2(double a, double b)
{
	return dos::f64_unordered(bits(a), bits(b)) ? 1 : 0;
}

double __floatsidf(std::int32_t value)
{
	return real(dos::f64_from_i32(value));
}

double __floatunsidf(std::uint32_t value)
{
	return real(dos::f64_from_u32(value));
}

double __floatdidf(std::int64_t value)
{
	return real(dos::f64_from_i64(value));
}

double __floatundidf(std::uint64_t value)
{
	return real(dos::f64_from_u64(value));
}

std::int32_t __fixdfsi(double a)
{
	return dos::f64_to_i32(bits(a));
}

std::uint32_t __fixunsdfsi(double a)
{
	return dos::f64_to_u32(bits(a));
}

std::int64_t __fixdfdi(double a)
{
	return dos::f64_to_i64(bits(a));
}

std::uint64_t __fixunsdfdi(double a)
{
	return dos::f64_to_u64(bits(a));
}

double __extendsfdf2(float a)
{
	return real(dos::f64_from_f32(__builtin_bit_cast(std::uint32_t, a)));
}

float __truncdfsf2(double a)
{
	return __builtin_bit_cast(float, dos::f32_from_f64(bits(a)));
}

std::uint64_t __udivdi3(std::uint64_t n, std::uint64_t d)
{
	return dos::u64_divide(n, d).quotient;
}

std::uint64_t __umoddi3(std::uint64_t n, std::uint64_t d)
{
	return dos::u64_divide(n, d).remainder;
}

std::int64_t __divdi3(std::int64_t n, std::int64_t d)
{
	return dos::i64_divide(n, d).quotient;
}

std::int64_t __moddi3(std::int64_t n, std::int64_t d)
{
	return dos::i64_divide(n, d).remainder;
}

// The quotient, with the remainder stored through the pointer unless it
// is null. GCC calls these where a function needs both.
std::uint64_t __udivmoddi4(std::uint64_t n, std::uint64_t d, std::uint64_t* remainder)
{
	const dos::U64Division result = dos::u64_divide(n, d);
	if (remainder != nullptr) {
		*remainder = result.remainder;
	}
	return result.quotient;
}

std::int64_t __divmoddi4(std::int64_t n, std::int64_t d, std::int64_t* remainder)
{
	const dos::I64Division result = dos::i64_divide(n, d);
	if (remainder != nullptr) {
		*remainder = result.remainder;
	}
	return result.quotient;
}

// GCC recognises a loop that copies or fills bytes and replaces it with a
// call to memcpy or memset, which inside these very functions would call
// itself for ever; the attribute turns that recognition off here,
// whatever the flags of the build.
#define BREVIX_DOS_PLAIN_LOOPS __attribute__((optimize("no-tree-loop-distribute-patterns")))

BREVIX_DOS_PLAIN_LOOPS void* memcpy(void* destination, const void* source, size_type count)
{
	auto* to = static_cast<unsigned char*>(destination);
	const auto* from = static_cast<const unsigned char*>(source);
	for (size_type i = 0; i < count; ++i) {
		to[i] = from[i];
	}
	return destination;
}

BREVIX_DOS_PLAIN_LOOPS void* memset(void* destination, int value, size_type count)
{
	auto* to = static_cast<unsigned char*>(destination);
	for (size_type i = 0; i < count; ++i) {
		to[i] = static_cast<unsigned char>(value);
	}
	return destination;
}

BREVIX_DOS_PLAIN_LOOPS void* memmove(void* destination, const void* source, size_type count)
{
	auto* to = static_cast<unsigned char*>(destination);
	const auto* from = static_cast<const unsigned char*>(source);
	// The program's data all lie in one segment, so the addresses order
	// the blocks. A destination above the source is copied from the end,
	// so that no byte is overwritten before it is read.
	if (reinterpret_cast<std::uintptr_t>(to) > reinterpret_cast<std::uintptr_t>(from)) {
		for (size_type i = count; i > 0; --i) {
			to[i - 1] = from[i - 1];
		}
	} else {
		for (size_type i = 0; i < count; ++i) {
			to[i] = from[i];
		}
	}
	return destination;
}

#undef BREVIX_DOS_PLAIN_LOOPS

double sqrt(double x)
{
	return real(dos::f64_sqrt(bits(x)));
}

// Only the square is supported, the one power the module takes, and it is
// the product rounded once, as a correctly rounded pow gives it. Any
// other exponent stops the program rather than return a wrong value.
double pow(double x, double y)
{
	constexpr std::uint64_t two = 0x4000000000000000;
	if (bits(y) != two) {
		// The exponent is named with the digits that tell it, without the
		// zeros that end its fraction.
		static real_text refused;
		refused.length = 0;
		format_real_text(refused, "%.17f", y);
		bool has_point = false;
		for (unsigned i = 0; i < refused.length; ++i) {
			has_point = has_point || refused.text[i] == '.';
		}
		while (has_point && refused.text[refused.length - 1] == '0') {
			--refused.length;
		}
		if (has_point && refused.text[refused.length - 1] == '.') {
			--refused.length;
		}
		dos_fatal_detail("pow: only the exponent 2 is supported, not ", refused.text,
		                 refused.length);
	}
	return real(dos::f64_mul(bits(x), bits(x)));
}

} // extern "C"

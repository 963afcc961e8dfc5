// The DOS programs' formatter against the host's C library, which prints
// the same formats digit for digit.

#include "dos/format.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The result of one formatting call. Text that was sent before a refusal stays in text, so a
// refused format can have ok false and text filled, as "42 and " is for "%d and %s".
struct Printed {
	bool ok;
	std::string text;
	// The format from the conversion that was refused, when one was.
	std::string refused;
};

// The sink that the formatter writes to, with the target string passed through context. It appends
// rather than assigns, so output that arrives in several pieces adds up, and it goes by length
// without relying on a terminating zero.
void append_to_string(void* context, const char* text, unsigned length)
{
	static_cast<std::string*>(context)->append(text, length);
}

// Runs the formatter under test and collects all that it reports. The arguments pass through an
// ellipsis, so the caller must give an int for each %d and a double for each %f; nothing here
// checks that they agree with the format.
Printed ours(const char* format, ...)
{
	Printed printed{false, {}, {}};
	std::va_list args;
	va_start(args, format);
	// The return value is null when the whole format was printed, otherwise a pointer to the
	// conversion that was refused.
	const char* refused = dos::vformat({append_to_string, &printed.text}, format, args);
	va_end(args);
	printed.ok = refused == nullptr;
	// Building a std::string from a null pointer is undefined, so the pointer is copied only after
	// a refusal.
	if (refused != nullptr)
		printed.refused = refused;
	return printed;
}

// The formats come from tables, and some carry a doubled flag, which the
// compiler would question; the C library takes the flag as once.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string c_library(const char* format, ...)
{
	std::va_list args;
	va_start(args, format);
	// The first vsnprintf uses up args, so the second pass needs its own copy, taken before that
	// call.
	std::va_list again;
	va_copy(again, args);
	// With no buffer and size 0, vsnprintf writes nothing and returns the length that it needs,
	// without the terminator.
	const int length = std::vsnprintf(nullptr, 0, format, args);
	va_end(args);
	// The extra character holds the terminator that vsnprintf writes, and the resize below drops
	// it again: "42" has length 2, is printed into 3 characters and is cut back to 2.
	std::string text(static_cast<std::size_t>(length) + 1, '\0');
	std::vsnprintf(text.data(), text.size(), format, again);
	va_end(again);
	text.resize(static_cast<std::size_t>(length));
	return text;
}
#pragma GCC diagnostic pop

// Failure messages show the bits of a double because decimal text would hide a NaN's payload or
// the difference between two neighbouring values.
std::string bits_of(double value)
{
	char text[32];
	std::snprintf(text, sizeof text, "0x%016llx",
	              static_cast<unsigned long long>(__builtin_bit_cast(std::uint64_t, value)));
	return text;
}

// Makes values that have no plain literal, such as NaNs with a chosen sign and payload.
double from_bits(std::uint64_t bits)
{
	return __builtin_bit_cast(double, bits);
}

::testing::AssertionResult real_matches(const std::string& format, double value)
{
	const Printed printed = ours(format.c_str(), value);
	const std::string expected = c_library(format.c_str(), value);
	// Both conditions count: the right text together with a refusal is still a failure.
	if (printed.ok && printed.text == expected) {
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure()
	       << "format \"" << format << "\" of " << bits_of(value) << ": "
	       << (printed.ok ? "" : "refused, ") << "printed \"" << printed.text
	       << "\", the C library prints \"" << expected << "\"";
}

::testing::AssertionResult integer_matches(const char* format, int value)
{
	const Printed printed = ours(format, value);
	const std::string expected = c_library(format, value);
	if (printed.ok && printed.text == expected) {
		return ::testing::AssertionSuccess();
	}
	return ::testing::AssertionFailure()
	       << "format \"" << format << "\" of " << value << ": "
	       << (printed.ok ? "" : "refused, ") << "printed \"" << printed.text
	       << "\", the C library prints \"" << expected << "\"";
}

// The formats that the programs print, and others around them: every
// precision up to 20, the default, widths narrower and wider than the
// number, and the longest precision accepted.
std::vector<std::string> real_formats()
{
	// 300 is the longest precision and 9999 the widest field that the formatter takes; the test of
	// unsupported formats holds the other side of these limits, with "%.301f" and "%10000d".
	std::vector<std::string> formats = {"%-10.2f", "%--10.2f", "%f",      "%.f",
	                                    "%10.2f",  "%1f",      "%-40.3f", "%---7.1f",
	                                    "%.299f",  "%.300f",   "%9999f",  "%-9999.2f"};
	// Adds 42 formats to the 12 above, each precision once bare and once left-justified in 12
	// columns.
	for (int precision = 0; precision <= 20; ++precision) {
		formats.push_back("%." + std::to_string(precision) + "f");
		formats.push_back("%-12." + std::to_string(precision) + "f");
	}
	return formats;
}

const double inf = std::numeric_limits<double>::infinity();

// Zeros, the ends of the subnormal and normal ranges, infinities and NaNs
// of both signs, ties at several precisions, values just below and above a
// tie, and powers of two whose every digit must come out.
const double edge_reals[] = {
    0.0,
    -0.0,
    std::numeric_limits<double>::denorm_min(),
    -std::numeric_limits<double>::denorm_min(),
    from_bits(0x000FFFFFFFFFFFFF),
    std::numeric_limits<double>::min(),
    -std::numeric_limits<double>::min(),
    std::numeric_limits<double>::max(),
    -std::numeric_limits<double>::max(),
    inf,
    -inf,
    from_bits(0x7FF8000000000000),
    from_bits(0xFFF8000000000000),
    from_bits(0x7FF0000000000001),
    from_bits(0xFFFFFFFFFFFFFFFF),
    0.5,
    1.5,
    2.5,
    3.5,
    -0.5,
    -2.5,
    0.125,
    0.375,
    0.625,
    -0.125,
    0.0625,
    2.675,
    1.005,
    0.005,
    0.015,
    0.025,
    0.045,
    -0.005,
    0.001,
    -0.001,
    -0.004999,
    -0.0050000001,
    9.995,
    99.995,
    999.995,
    0.994999,
    9.999999,
    0.9999999999,
    std::nextafter(0.125, 0.0),
    std::nextafter(0.125, 1.0),
    std::nextafter(0.375, 0.0),
    std::nextafter(2.5, 0.0),
    std::nextafter(2.5, 3.0),
    1.0,
    -1.0,
    10.0,
    1.0 / 3.0,
    2.0 / 3.0,
    3.141592653589793,
    123456789.125,
    4294967295.5,
    4294967296.5,
    1e15 + 0.5,
    4503599627370495.5,
    4503599627370496.0,
    9007199254740992.0,
    9007199254740994.0,
    9223372036854775808.0,
    18446744073709551616.0,
    12345678901234567890.0,
    1e22,
    1e23,
    1e-5,
    1e-300,
    1e300,
    -1e308,
    std::ldexp(1.0, 1023),
    std::ldexp(1.0, -1022),
    std::ldexp(1.0, -1073),
    std::ldexp(3.0, -1074),
};

// No argument is passed here, so a doubled percent sign must come out as one and must not start a
// conversion: "%%d %%f" prints "%d %f".
TEST(Vformat, PlainTextAndPercentSigns)
{
	const char* const formats[] = {"",       "Plain text.", "%%",        "100%% done", "%%%%",
	                               "a%%b%%", "line\nend\n", "\t%% \r\n", "%%d %%f"};
	for (const char* format : formats) {
		SCOPED_TRACE(format);
		const Printed printed = ours(format);
		EXPECT_TRUE(printed.ok);
		EXPECT_EQ(printed.text, c_library(format));
	}
}

TEST(Vformat, IntegersMatchTheCLibrary)
{
	const char* const formats[] = {"%d",  "%d ", "%-7d",    "%--9d",
	                               "%7d", "%1d", "[%-12d]", "%12d|"};
	std::vector<int> values = {INT_MIN, INT_MIN + 1, INT_MAX, INT_MAX - 1, -1, 0, 1};
	// Values on both sides of each power of ten are where the number of digits changes, as from
	// 999 to 1000.
	for (int power = 1; power <= 1000000000; power *= 10) {
		for (const int value : {power - 1, power, power + 1}) {
			values.push_back(value);
			values.push_back(-value);
		}
		// Multiplying 1000000000 by ten would overflow int, so the loop has to leave before its
		// increment runs.
		if (power == 1000000000) {
			break;
		}
	}
	// Every 16-bit value is tried. The counter is an int, so it can pass 32767 and end the loop.
	for (int value = -32768; value <= 32767; ++value) {
		values.push_back(value);
	}
	std::mt19937 random(14);
	std::uniform_int_distribution<int> any_int(INT_MIN, INT_MAX);
	for (int i = 0; i < 100000; ++i) {
		values.push_back(any_int(random));
	}
	for (const char* format : formats) {
		for (const int value : values) {
			// Stops at the first mismatch, since the loops make over 1.3 million comparisons and
			// one defect could fail most of them.
			ASSERT_TRUE(integer_matches(format, value));
		}
	}
}

TEST(Vformat, WideIntegerFields)
{
	for (const int value : {INT_MIN, -5, 0, 77, INT_MAX}) {
		SCOPED_TRACE(value);
		EXPECT_TRUE(integer_matches("%9999d", value));
		// The bar after the field shows that left-justified padding ends at the right column:
		// INT_MIN takes 11 characters, so 9988 spaces must stand before it.
		EXPECT_TRUE(integer_matches("%-9999d|", value));
	}
}

TEST(Vformat, EdgeRealsMatchTheCLibrary)
{
	for (const std::string& format : real_formats()) {
		for (const double value : edge_reals) {
			// Unlike the random tests, this one goes on after a mismatch, so one run lists every
			// failing pair of format and value.
			EXPECT_TRUE(real_matches(format, value));
		}
	}
}

// The rounding is written down here too, so that a host library that
// rounds otherwise shows up as well.
TEST(Vformat, RealsRoundTheExactValueTiesToEven)
{
	struct Case {
		const char* format;
		double value;
		const char* text;
	};
	// 0.125 is exactly halfway between 0.12 and 0.13 and goes to the even digit 2, while 0.375
	// goes up to the even 8. The literal 9007199254740993.0 is 2^53 + 1, which no double holds, so
	// it is already 9007199254740992 before it is printed.
	const Case cases[] = {
	    {"%.2f", 0.125, "0.12"},
	    {"%.2f", 0.375, "0.38"},
	    {"%.2f", -0.125, "-0.12"},
	    {"%.0f", 0.5, "0"},
	    {"%.0f", 1.5, "2"},
	    {"%.0f", 2.5, "2"},
	    {"%.0f", 3.5, "4"},
	    {"%.0f", -2.5, "-2"},
	    // 2.675 and 1.005 are stored just below the decimal tie.
	    {"%.2f", 2.675, "2.67"},
	    {"%.2f", 1.005, "1.00"},
	    {"%.2f", 9.995, "9.99"},
	    {"%.2f", 99.995, "100.00"},
	    {"%.2f", 0.999, "1.00"},
	    {"%.2f", -0.001, "-0.00"},
	    {"%.2f", -0.0, "-0.00"},
	    {"%.2f", 0.0, "0.00"},
	    {"%.3f", 1e-300, "0.000"},
	    {"%.2f", std::numeric_limits<double>::denorm_min(), "0.00"},
	    {"%-10.2f", -inf, "-inf      "},
	    {"%10.2f", inf, "       inf"},
	    {"%-10.2f", from_bits(0x7FF8000000000000), "nan       "},
	    {"%-10.2f", from_bits(0xFFF8000000000000), "-nan      "},
	    {"%--10.2f", 1.0 / 3.0, "0.33      "},
	    {"%.0f", 1e22, "10000000000000000000000"},
	    {"%.1f", 9007199254740993.0, "9007199254740992.0"},
	    {"%.20f", 0.1, "0.10000000000000000555"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.format) + " of " + bits_of(c.value));
		const Printed printed = ours(c.format, c.value);
		EXPECT_TRUE(printed.ok);
		// Compared with the text written in the table, not with the C library's output, so the two
		// cannot agree on a wrong rounding unnoticed.
		EXPECT_EQ(printed.text, c.text);
	}
}

TEST(Vformat, LargestDoublePrintsEveryDigit)
{
	const Printed printed = ours("%.2f", std::numeric_limits<double>::max());
	// A refusal could leave the text short, and substr throws when it starts past the end, so the
	// test stops here.
	ASSERT_TRUE(printed.ok);
	// 309 digits before the point, then the point and two decimals.
	EXPECT_EQ(printed.text.size(), 309u + 3u);
	EXPECT_EQ(printed.text.substr(0, 20), "17976931348623157081");
	// Starts at the last 20 digits before the point and runs to the end. They must be the exact
	// value's digits, not zeros filled in after the 17 or so that identify a double.
	EXPECT_EQ(printed.text.substr(309 - 20), "50404026184124858368.00");
	EXPECT_EQ(printed.text, c_library("%.2f", std::numeric_limits<double>::max()));
}

TEST(Vformat, RandomBitPatternsMatchTheCLibrary)
{
	std::mt19937_64 random(1414);
	std::uniform_int_distribution<int> precision(0, 20);
	const std::vector<std::string> formats = {"%-10.2f", "%--10.2f", "%f"};
	for (int i = 0; i < 100000; ++i) {
		// Random bits spread the exponent evenly over its whole range, so most values are huge or
		// tiny, and about one in 2048 is an infinity or a NaN.
		const double value = from_bits(random());
		for (const std::string& format : formats) {
			ASSERT_TRUE(real_matches(format, value));
		}
		ASSERT_TRUE(real_matches("%." + std::to_string(precision(random)) + "f", value));
	}
}

// Moderate values are where the digits after the point are a real
// fraction: decimals near a tie at two places, binary fractions that are
// exact ties, and values spread over the range that the programs print.
TEST(Vformat, RandomModerateRealsMatchTheCLibrary)
{
	std::mt19937_64 random(2025);
	std::uniform_int_distribution<int> precision(0, 20);
	std::uniform_real_distribution<double> spread(-1e6, 1e6);
	std::uniform_int_distribution<std::int64_t> cents(-10000000, 10000000);
	std::uniform_int_distribution<std::int64_t> numerator(-(std::int64_t{1} << 40),
	                                                      std::int64_t{1} << 40);
	std::uniform_int_distribution<int> binary_places(1, 30);
	std::uniform_int_distribution<int> exponent(-80, 80);
	for (int i = 0; i < 100000; ++i) {
		// The second value lies near a tie at two places: cents of 267 gives 267.5 / 100, or
		// 2.675, which is stored just below the tie. The third is exact, because a numerator of at
		// most 2^40 fits in a double and ldexp only moves its exponent; 1 with 3 binary places is
		// 0.125, a true tie.
		const double values[] = {
		    spread(random),
		    (static_cast<double>(cents(random)) + 0.5) / 100.0,
		    std::ldexp(static_cast<double>(numerator(random)), -binary_places(random)),
		    std::ldexp(spread(random), exponent(random)),
		};
		for (const double value : values) {
			ASSERT_TRUE(real_matches("%-10.2f", value));
			ASSERT_TRUE(real_matches("%--10.2f", value));
			ASSERT_TRUE(
			    real_matches("%." + std::to_string(precision(random)) + "f", value));
		}
	}
}

// The arguments are taken in order, each as its own type, whatever the
// conversions around them.
TEST(Vformat, SeveralConversionsInOneFormat)
{
	// A conversion that read its argument as the wrong type would spoil those after it, so ints
	// and doubles alternate. The "%%" between them takes no argument.
	const Printed printed = ours("%d|%-10.2f|%d%%|%--10.2f|%7d.", -3, 2.675, INT_MIN, -inf, 42);
	EXPECT_TRUE(printed.ok);
	EXPECT_EQ(printed.text, "-3|2.67      |-2147483648%|-inf      |     42.");
}

TEST(Vformat, UnsupportedFormatsReturnTheirConversion)
{
	struct Case {
		const char* format;
		// What is sent before the conversion that is refused.
		const char* sent;
		// The format from that conversion on, where it is not the whole.
		const char* refused = nullptr;
	};
	// The cases cover other conversion letters, length modifiers, other flags, a star or position
	// for an argument, a precision on %d, a minus after the width, formats that end inside a
	// conversion, and numbers over the limits. Those of eleven digits do not fit in 32 bits and
	// must be refused, not wrapped round to a smaller width or precision.
	const Case cases[] = {
	    {"%s", ""},
	    {"%c", ""},
	    {"%i", ""},
	    {"%u", ""},
	    {"%x", ""},
	    {"%X", ""},
	    {"%o", ""},
	    {"%e", ""},
	    {"%E", ""},
	    {"%g", ""},
	    {"%G", ""},
	    {"%a", ""},
	    {"%F", ""},
	    {"%p", ""},
	    {"%n", ""},
	    {"%ld", ""},
	    {"%lld", ""},
	    {"%hd", ""},
	    {"%hhd", ""},
	    {"%zd", ""},
	    {"%jd", ""},
	    {"%lf", ""},
	    {"%Lf", ""},
	    {"%+d", ""},
	    {"% d", ""},
	    {"%#f", ""},
	    {"%'d", ""},
	    {"%0d", ""},
	    {"%05d", ""},
	    {"%-05d", ""},
	    {"%-010.2f", ""},
	    {"%*d", ""},
	    {"%-*d", ""},
	    {"%.*f", ""},
	    {"%5.*f", ""},
	    {"%1$d", ""},
	    {"%.2d", ""},
	    {"%.d", ""},
	    {"%5-d", ""},
	    {"%5%", ""},
	    {"%-%", ""},
	    {"%", ""},
	    {"%-", ""},
	    {"%10", ""},
	    {"%.", ""},
	    {"%5.2", ""},
	    {"%10000d", ""},
	    {"%.301f", ""},
	    {"%99999999999d", ""},
	    {"%.99999999999f", ""},
	    {"Total: %s!", "Total: ", "%s!"},
	    {"abc%", "abc", "%"},
	    {"50%% %q", "50% ", "%q"},
	    {"%d and %s", "42 and ", "%s"},
	    {"%d%5.2lf", "42", "%5.2lf"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.format);
		// Every case gets the same single int, which only the formats that begin with %d read.
		const Printed printed = ours(c.format, 42);
		EXPECT_FALSE(printed.ok);
		// The text before the refused conversion must have been sent, and nothing of the
		// conversion itself or of what follows it.
		EXPECT_EQ(printed.text, c.sent);
		// Cases without a refused text expect the whole format back, as their first conversion is
		// the one refused.
		EXPECT_EQ(printed.refused, c.refused != nullptr ? c.refused : c.format);
	}
}

} // namespace

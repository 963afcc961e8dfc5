#!/usr/bin/perl
# Makes one program file that is both a Windows program and a DOS program:
#
#   perl dos-stub.pl WINDOWS_PROGRAM DOS_PROGRAM OUTPUT
#
# WINDOWS_PROGRAM is a stripped PE program, DOS_PROGRAM a DOS executable
# without relocations, as the dos target links them. OUTPUT may be
# WINDOWS_PROGRAM itself.
#
# Every PE program starts with a DOS header, and Windows reads only two of
# its fields: the "MZ" signature and, at 3Ch, the offset of the PE header.
# DOS reads the others and ignores that offset. So the whole PE file, kept
# as it is, serves DOS as the header of a DOS program whose load image,
# the DOS program's own, is appended after it, padded to a paragraph.
# Windows sees those bytes as an overlay after the last section, which it
# neither maps nor reads. The file is written as:
#
#   - the PE file, bar the fields below;
#   - zeros up to a multiple of 16 bytes;
#   - the DOS program's load image, its header left out.
#
# In the DOS header it writes:
#   02h, 04h  the bytes of the last 512-byte page and the number of pages,
#             so that they count the whole file, image included;
#   06h       no relocations, since the DOS program has none;
#   08h       the header's size in paragraphs, which covers the whole PE
#             file and its padding, so that DOS loads the image alone;
#   0Ah-17h   the memory needed after the image and the most it takes,
#             SS, SP, the checksum, IP and CS, copied from the DOS
#             program's header, since they describe its image;
# and it clears the old stub, the bytes from 40h up to the PE header: the
# code that printed that the program cannot run in DOS, and that message.
# The offset of the PE header (3Ch) and that of the relocation table (18h),
# which still says 40h as a PE program's does, are left as they are.
#
# The PE header's checksum, at 58h into it, covers every byte of the file,
# the DOS header among them. It is written anew for the combined file, as
# the linker computed it for the PE file alone; nothing else of the PE
# part changes.
use strict;
use warnings;

die "usage: dos-stub.pl WINDOWS_PROGRAM DOS_PROGRAM OUTPUT\n" unless @ARGV == 3;
my ($windows_path, $dos_path, $output_path) = @ARGV;

sub slurp {
	my ($path) = @_;
	open(my $f, '<:raw', $path) or die "dos-stub.pl: cannot read $path: $!\n";
	local $/;
	my $bytes = <$f>;
	close($f);
	return $bytes;
}

sub word { return unpack('v', substr($_[0], $_[1], 2)); }

my $pe = slurp($windows_path);
my $dos = slurp($dos_path);

die "dos-stub.pl: $windows_path is no DOS or PE program\n"
	unless length($pe) >= 0x40 && substr($pe, 0, 2) eq 'MZ';
my $pe_header = unpack('V', substr($pe, 0x3C, 4));
die "dos-stub.pl: $windows_path has no PE header after its DOS header\n"
	unless $pe_header >= 0x40 && $pe_header + 0x5C <= length($pe)
	&& substr($pe, $pe_header, 4) eq "PE\0\0";

die "dos-stub.pl: $dos_path is no DOS program\n"
	unless length($dos) >= 0x1C && substr($dos, 0, 2) eq 'MZ';
die "dos-stub.pl: $dos_path has relocations, which the combined file cannot carry\n"
	if word($dos, 0x06) != 0;
# The load image runs from the end of the header to the end that the page
# count gives; a last page of 0 bytes is a full one.
my $dos_size = word($dos, 0x04) * 512 - (word($dos, 0x02) ? 512 - word($dos, 0x02) : 0);
my $dos_header = word($dos, 0x08) * 16;
die "dos-stub.pl: $dos_path is shorter than its header says\n"
	unless $dos_header <= $dos_size && $dos_size <= length($dos);
my $image = substr($dos, $dos_header, $dos_size - $dos_header);

substr($pe, 0x40, $pe_header - 0x40) = "\0" x ($pe_header - 0x40);
$pe .= "\0" x (-length($pe) % 16);
my $paragraphs = length($pe) / 16;
my $file = $pe . $image;
my $size = length($file);
die "dos-stub.pl: $windows_path is too large to be a DOS program's header\n"
	if $paragraphs > 0xFFFF || ($size + 511) / 512 > 0xFFFF;

substr($file, 0x02, 8) = pack('v4', $size % 512, int(($size + 511) / 512), 0, $paragraphs);
substr($file, 0x0A, 14) = substr($dos, 0x0A, 14);

# The PE checksum: the file's 16-bit words, the checksum's own counted as
# zero, added with their carries folded back, plus the file's length.
my $checksum_at = $pe_header + 0x58;
substr($file, $checksum_at, 4) = "\0\0\0\0";
my $sum = 0;
$sum += $_ for unpack('v*', $file . (length($file) % 2 ? "\0" : ''));
$sum = ($sum & 0xFFFF) + ($sum >> 16) while $sum > 0xFFFF;
substr($file, $checksum_at, 4) = pack('V', $sum + $size);

open(my $out, '>:raw', $output_path) or die "dos-stub.pl: cannot write $output_path: $!\n";
print {$out} $file or die "dos-stub.pl: cannot write $output_path: $!\n";
close($out) or die "dos-stub.pl: cannot write $output_path: $!\n";

/*
 * Links a DOS program of the tiny model: code, data, static storage and the
 * stack share one 64 KiB segment, whose first 256 bytes are DOS's program
 * segment prefix, so the image is linked at offset 0x100. In front of it
 * goes the 32-byte header of a DOS executable. It asks for no relocations,
 * puts CS and SS at the segment of the prefix (0x10 paragraphs before the
 * image), starts at 0x100 and asks for enough memory after the image to
 * fill the whole segment.
 *
 * The runtime is compiled with a section for each function and object,
 * and the link drops those that nothing calls. The plain sections of
 * everything else are kept whole: the arithmetic module is part of each
 * program although main never calls it.
 */


ENTRY(_start)

SECTIONS
{
	.header 0x100 - 32 : {
		SHORT(0x5A4D)                          /* "MZ" */
		SHORT(__file_size % 512)               /* bytes in the last page */
		SHORT((__file_size + 511) / 512)       /* pages of 512 bytes */
		SHORT(0)                               /* relocations */
		SHORT(2)                               /* header size, paragraphs */
		SHORT(__extra_paragraphs)              /* memory needed after the image */
		SHORT(__extra_paragraphs)              /* and no more */
		SHORT(0xFFF0)                          /* SS, relative to the image */
		SHORT(0xFFFE)                          /* SP */
		SHORT(0)                               /* checksum, unused */
		SHORT(0x100)                           /* IP */
		SHORT(0xFFF0)                          /* CS, relative to the image */
		SHORT(0x1C)                            /* relocation table offset */
		SHORT(0)                               /* overlay number */
		LONG(0)
	}

	.text 0x100 : {
		KEEP(*(.text.start))
		KEEP(*(.text))
		*(.text.*)
	}
	.rodata : {
		KEEP(*(.rodata))
		*(.rodata.*)
	}
	.data : {
		KEEP(*(.data))
		*(.data.*)
	}
	/* The runtime has no constructors to run: static objects must be
	 * constant-initialised. */
	.init_array : {
		*(.init_array .init_array.* .ctors .ctors.*)
	}
	__image_end = .;

	.bss (NOLOAD) : {
		__bss_start = .;
		KEEP(*(.bss))
		*(.bss.* COMMON)
		__bss_end = .;
	}

	/DISCARD/ : {
		*(.comment) *(.note .note.*) *(.eh_frame .eh_frame_hdr) *(.fini_array*) *(.dtors*)
	}

	__stack_top = 0xFFF0;
	__file_size = __image_end - (0x100 - 32);
	__extra_paragraphs = (0x10000 - __image_end + 15) / 16;
}

ASSERT(SIZEOF(.init_array) == 0, "static objects with constructors are not supported")
ASSERT(__bss_end <= 0xF000, "code and data leave less than 4 KiB for the stack")

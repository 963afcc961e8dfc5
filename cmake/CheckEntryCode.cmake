# Checks that a DOS program's code from its entry up to a symbol is code
# that the 8086 runs: the processor check that must come before any 386
# instruction.
#
#   cmake -DPROGRAM=<program.exe> -DMAP=<its link map> -DOBJDUMP=<GNU objdump>
#         [-DEND=<symbol>] -P CheckEntryCode.cmake
#
# The entry is the CS:IP of the program's DOS header; END (dos_cpu_checked
# by default) is looked up in the link map that lld wrote. GNU objdump
# disassembles the bytes between the two as 8086 code, and the check fails
# on any instruction whose opcode or prefix the 8086 lacks: 0Fh (the
# two-byte opcodes), 60h to 6Fh (among them the FS and GS prefixes and the
# operand- and address-size prefixes), C0h, C1h, C8h and C9h, and on any
# instruction that names a register the 8086 lacks. It also fails on
# bytes that are no instruction at all, on a jump or call that leaves the
# range or goes through a register or memory, and on a return, since any
# of these could run unchecked code first. END must fall on an
# instruction's boundary.

cmake_minimum_required(VERSION 3.25)

foreach(variable IN ITEMS PROGRAM MAP OBJDUMP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()
if(NOT DEFINED END)
  set(END dos_cpu_checked)
endif()

# The little-endian 16-bit word at byte <offset> of the header, read as hex.
file(READ "${PROGRAM}" header LIMIT 32 HEX)
function(header_word offset name)
  math(EXPR low "${offset} * 2")
  math(EXPR high "${offset} * 2 + 2")
  string(SUBSTRING "${header}" ${low} 2 lo)
  string(SUBSTRING "${header}" ${high} 2 hi)
  math(EXPR word "0x${hi}${lo}")
  set(${name} ${word} PARENT_SCOPE)
endfunction()
if(NOT header MATCHES "^4d5a")
  message(FATAL_ERROR "${PROGRAM} is no DOS executable: no MZ header")
endif()
header_word(8 paragraphs)
header_word(20 ip)
header_word(22 cs)
# CS is relative to the image, which follows the header in the file; the
# 20-bit address wraps, so that a CS of FFF0h lies 256 bytes before it.
math(EXPR entry "${paragraphs} * 16 + ((${cs} * 16 + ${ip}) & 0xFFFFF)")

# A symbol's line in lld's map: VMA, LMA, size, alignment and its name.
file(READ "${MAP}" map)
if(NOT map MATCHES "\n *([0-9a-f]+) +[0-9a-f]+ +[0-9a-f]+ +[0-9]+ +${END}\n")
  message(FATAL_ERROR "${MAP} does not name the symbol ${END}")
endif()
# The map's addresses are offsets in the segment of CS, as IP is.
math(EXPR end "${entry} + 0x${CMAKE_MATCH_1} - ${ip}")
if(end LESS_EQUAL entry)
  message(FATAL_ERROR "${END} (0x${CMAKE_MATCH_1}) does not lie after the entry (IP 0x${ip})")
endif()
math(EXPR length "${end} - ${entry}")

execute_process(
  COMMAND "${OBJDUMP}" -D -b binary -m i8086 --insn-width=16
    --start-address=${entry} --stop-address=${end} "${PROGRAM}"
  OUTPUT_VARIABLE listing
  RESULT_VARIABLE rc)
if(NOT rc STREQUAL "0")
  message(FATAL_ERROR "${OBJDUMP} could not disassemble ${PROGRAM}")
endif()
message("${listing}")

# The bytes that may come before an opcode on the 8086: the segment
# prefixes ES, CS, SS and DS, LOCK, REPNE and REP.
set(prefixes 26 2e 36 3e f0 f2 f3)
set(faults "")
set(covered 0)
set(count 0)
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^ *([0-9a-f]+):\t([0-9a-f ]+)\t?(.*)$")
    continue()
  endif()
  set(address "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" bytes)
  string(STRIP "${CMAKE_MATCH_3}" instruction)
  string(REPLACE " " ";" byte_list "${bytes}")
  list(LENGTH byte_list size)
  math(EXPR covered "${covered} + ${size}")
  math(EXPR count "${count} + 1")
  set(opcode "")
  foreach(byte IN LISTS byte_list)
    if(NOT byte IN_LIST prefixes)
      set(opcode "${byte}")
      break()
    endif()
  endforeach()
  set(where "at 0x${address}: ${bytes}  ${instruction}")
  if(opcode MATCHES "^(0f|6[0-9a-f]|c[0189])$")
    list(APPEND faults "${where}: the 8086 has no opcode or prefix ${opcode}h")
  elseif(instruction MATCHES "\\(bad\\)" OR opcode STREQUAL "")
    list(APPEND faults "${where}: no instruction")
  elseif(instruction MATCHES "%([fg]s|e[a-z][a-z]|[cdt]r[0-9])")
    # MOV to or from a segment register reaches FS and GS by its register
    # field alone, with no opcode of the 386's own.
    list(APPEND faults "${where}: the 8086 has no register %${CMAKE_MATCH_1}")
  elseif(instruction MATCHES "^(j[a-z]*|call|loop[a-z]*)[ \t]+0x([0-9a-f]+)$")
    math(EXPR target "0x${CMAKE_MATCH_2}")
    if(target LESS entry OR target GREATER end)
      list(APPEND faults "${where}: leaves the checked code")
    endif()
  elseif(instruction MATCHES "^(j[a-z]*|call[a-z]*|l?ret[a-z]*|iret[a-z]*)([ \t]|$)")
    list(APPEND faults "${where}: goes where the check cannot follow")
  endif()
endforeach()

if(NOT covered EQUAL length)
  list(APPEND faults "the instructions take ${covered} bytes, but ${END} lies ${length} bytes after the entry")
endif()
if(faults)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${PROGRAM}: the code before ${END} is not 8086 code:\n  ${faults}")
endif()
message("${PROGRAM}: ${count} instructions, ${length} bytes from the entry to ${END}, all 8086 code")

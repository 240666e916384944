"""Small generated game folders for fkdoctor's tests: PE files whose section table places the
version words, loader and plug-in DLLs, pictures, sprint.txt and mission INIs."""
import os
import struct
import zlib

IMAGE_BASE = 0x400000
VERSION_WORD = 38079


def pe(machine=0x14C, dll=False, sections=(), tail=b""):
    """A PE file: sections are (virtual address, virtual size, raw bytes); raw bytes may be empty
    for memory the file does not hold."""
    optional_size = 224 if machine == 0x14C else 240
    header_end = 0x40 + 4 + 20 + optional_size + 40 * len(sections)
    raw_at = (header_end + 0x1FF) & ~0x1FF
    dos = bytearray(0x40)
    dos[0:2] = b"MZ"
    struct.pack_into("<I", dos, 0x3C, 0x40)
    characteristics = 0x0102 | (0x2000 if dll else 0)
    file_header = struct.pack("<HHIIIHH", machine, len(sections), 0, 0, 0, optional_size, characteristics)
    optional = bytearray(optional_size)
    struct.pack_into("<H", optional, 0, 0x10B if machine == 0x14C else 0x20B)
    if machine == 0x14C:
        struct.pack_into("<I", optional, 28, IMAGE_BASE)
    table = b""
    body = b""
    for va, vsize, raw in sections:
        offset = raw_at + len(body) if raw else 0
        table += struct.pack("<8sIIIIIIHHI", b".data", vsize, va, len(raw), offset, 0, 0, 0, 0, 0xC0000040)
        body += raw
    head = bytes(dos) + b"PE\0\0" + file_header + bytes(optional) + table
    return head + b"\0" * (raw_at - len(head)) + body + tail


def game_exe(words, packed=False):
    """An executable whose data section at 0x824000 holds `words` {host address: value}."""
    data = bytearray(0x1000)
    for address, value in words.items():
        struct.pack_into("<I", data, address - 0x824000, value)
    return pe(sections=[(0x1000, 0x1000, b"\xC3" * 0x200), (0x424000, 0x1000, b"" if packed else bytes(data))])


US_EXE = {0x82457C: VERSION_WORD}
EUROPEAN_EXE = {0x82457C: 1, 0x8245BC: VERSION_WORD}


def png(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + b"\x80\x40\x20\xFF" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def jpeg(width, height):
    app0 = b"\xFF\xE0" + struct.pack(">H", 16) + b"JFIF\0\x01\x01\0\0\x01\0\x01\0\0"
    sof0 = b"\xFF\xC0" + struct.pack(">HBHHB", 11, 8, height, width, 1) + b"\x01\x11\x00"
    sos = b"\xFF\xDA" + struct.pack(">HB", 8, 1) + b"\x01\x00\x00\x3F\x00"
    return b"\xFF\xD8" + app0 + sof0 + sos + b"\x12\x34\xFF\x00\x56" + b"\xFF\xD9"


def write(root, relative, data):
    path = os.path.join(root, *relative.split("/"))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())
    return path


LOADER = pe(dll=True, sections=[(0x1000, 0x200, b"\0" * 0x200)], tail=b"scripts\\*.asi\0")
PLUGIN = pe(dll=True, sections=[(0x1000, 0x200, b"\0" * 0x200)])


def plugin_64bit(version):
    """A 64-bit DLL with a version string laid out as in a version resource: a 6-byte header, the
    key "FileVersion" in UTF-16, padding to 32 bits, the value."""
    key = "FileVersion\0".encode("utf-16-le")
    value = (version + "\0").encode("utf-16-le")
    entry = struct.pack("<HHH", 6 + len(key) + 2 + len(value), len(value) // 2, 1) + key + b"\0\0" + value
    return pe(machine=0x8664, dll=True, tail=entry)

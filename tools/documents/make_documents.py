#!/usr/bin/env python3
# Makes the packaged PDF documents from their localized texts (beside this tool, in the language and
# country folders the content uses):
#   texts/<Language>/<Country>/Instructions.txt -> StreamingAssets/<Language>/<Country>/InstructionsAndroid.pdf
#   texts/English/Default/FreeSample.txt and three marker pages -> StreamingAssets/FreeSample.pdf
# A text file holds a "# Title" line, paragraphs separated by blank lines and "- " list items.
# The text is real PDF text (searchable, copyable): each document embeds the glyphs it uses from a
# TrueType face (DejaVu Sans for Latin scripts, Nanum Gothic for Hangul; Debian fonts-dejavu-core,
# fonts-nanum).
# Usage: tools/documents/make_documents.py [CONTENT_DIR]
import os, struct, sys, zlib

TEXTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'texts')
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
FACES = {
    "latin": ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
    "hangul": ("/usr/share/fonts/truetype/nanum/NanumGothic.ttf", "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"),
}
SAMPLE_PAGES = ["Ant", "Hornet", "StickInsect"]
PAGE_W, PAGE_H, MARGIN = 595.0, 842.0, 60.0
GREEN = (0.30, 0.55, 0.16)

# ---------------------------------------------------------------- TrueType faces and subsets
class Face:
    def __init__(self, path):
        self.data = open(path, 'rb').read()
        self.name = os.path.splitext(os.path.basename(path))[0].replace(' ', '')
        n = struct.unpack('>H', self.data[4:6])[0]
        self.tables = {}
        for i in range(n):
            tag, _, off, length = struct.unpack('>4sIII', self.data[12 + 16 * i: 28 + 16 * i])
            self.tables[tag.decode('latin-1')] = self.data[off: off + length]
        head = self.tables['head']
        self.units = struct.unpack('>H', head[18:20])[0]
        self.bbox = struct.unpack('>hhhh', head[36:44])
        self.long_loca = struct.unpack('>h', head[50:52])[0] == 1
        self.num_glyphs = struct.unpack('>H', self.tables['maxp'][4:6])[0]
        hhea = self.tables['hhea']
        self.ascent, self.descent = struct.unpack('>hh', hhea[4:8])
        num_h = struct.unpack('>H', hhea[34:36])[0]
        hmtx = self.tables['hmtx']
        adv = [struct.unpack('>H', hmtx[4 * i: 4 * i + 2])[0] for i in range(num_h)]
        self.advances = adv + [adv[-1]] * (self.num_glyphs - num_h)
        self.cmap = self._cmap()
        loca = self.tables['loca']
        if self.long_loca:
            self.loca = list(struct.unpack('>%dI' % (self.num_glyphs + 1), loca[:4 * (self.num_glyphs + 1)]))
        else:
            self.loca = [2 * v for v in struct.unpack('>%dH' % (self.num_glyphs + 1), loca[:2 * (self.num_glyphs + 1)])]

    def _cmap(self):
        t = self.tables['cmap']
        n = struct.unpack('>H', t[2:4])[0]
        best = None
        for i in range(n):
            pid, eid, off = struct.unpack('>HHI', t[4 + 8 * i: 12 + 8 * i])
            fmt = struct.unpack('>H', t[off: off + 2])[0]
            if pid == 3 and eid == 10 and fmt == 12: best = (off, 12)
            elif pid == 3 and eid == 1 and fmt == 4 and best is None: best = (off, 4)
        off, fmt = best
        out = {}
        if fmt == 4:
            segs = struct.unpack('>H', t[off + 6: off + 8])[0] // 2
            p = off + 14
            ends = struct.unpack('>%dH' % segs, t[p: p + 2 * segs]); p += 2 * segs + 2
            starts = struct.unpack('>%dH' % segs, t[p: p + 2 * segs]); p += 2 * segs
            deltas = struct.unpack('>%dh' % segs, t[p: p + 2 * segs]); p += 2 * segs
            ro_pos = p
            ranges = struct.unpack('>%dH' % segs, t[p: p + 2 * segs])
            for s in range(segs):
                for c in range(starts[s], ends[s] + 1):
                    if c == 0xFFFF: continue
                    if ranges[s] == 0:
                        g = (c + deltas[s]) & 0xFFFF
                    else:
                        at = ro_pos + 2 * s + ranges[s] + 2 * (c - starts[s])
                        g = struct.unpack('>H', t[at: at + 2])[0]
                        if g: g = (g + deltas[s]) & 0xFFFF
                    if g: out[c] = g
        else:
            groups = struct.unpack('>I', t[off + 12: off + 16])[0]
            for i in range(groups):
                a, b, g = struct.unpack('>III', t[off + 16 + 12 * i: off + 28 + 12 * i])
                for c in range(a, b + 1): out[c] = g + c - a
        return out

    def has(self, ch): return ord(ch) in self.cmap
    def glyph(self, ch): return self.cmap.get(ord(ch), 0)
    def width(self, text, size): return sum(self.advances[self.glyph(c)] for c in text) * size / self.units

    def _glyph_data(self, g): return self.tables['glyf'][self.loca[g]: self.loca[g + 1]]

    @staticmethod
    def _components(data):
        """Glyph ids a composite glyph is made of, and the data without its instructions."""
        if len(data) < 10 or struct.unpack('>h', data[:2])[0] >= 0: return [], None
        comps, p = [], 10
        out = bytearray(data[:10])
        while True:
            flags, gid = struct.unpack('>HH', data[p: p + 4]); comps.append(gid)
            size = 4 + (4 if flags & 1 else 2)
            if flags & 8: size += 2
            elif flags & 0x40: size += 4
            elif flags & 0x80: size += 8
            part = bytearray(data[p: p + size]); struct.pack_into('>H', part, 0, flags & ~0x100)
            out += part; p += size
            if not flags & 0x20: break
        return comps, bytes(out)

    @staticmethod
    def _without_instructions(data):
        contours = struct.unpack('>h', data[:2])[0]
        p = 10 + 2 * contours
        n = struct.unpack('>H', data[p: p + 2])[0]
        return data[:p] + b'\0\0' + data[p + 2 + n:]

    def subset(self, glyphs):
        """A font file with every glyph id kept but only the outlines of `glyphs` (and their parts)."""
        keep, todo = set(), [0] + sorted(glyphs)
        while todo:
            g = todo.pop()
            if g in keep: continue
            keep.add(g)
            todo += self._components(self._glyph_data(g))[0]
        glyf, loca = bytearray(), [0]
        for g in range(self.num_glyphs):
            if g in keep:
                d = self._glyph_data(g)
                if d:
                    comps, stripped = self._components(d)
                    d = stripped if comps else self._without_instructions(d)
                glyf += d + b'\0' * ((-len(d)) % 4)
            loca.append(len(glyf))
        head = bytearray(self.tables['head']); struct.pack_into('>h', head, 50, 1)
        struct.pack_into('>I', head, 8, 0)
        tables = {'head': bytes(head), 'hhea': self.tables['hhea'], 'maxp': self.tables['maxp'],
                  'hmtx': self.tables['hmtx'], 'loca': struct.pack('>%dI' % len(loca), *loca), 'glyf': bytes(glyf)}
        tags = sorted(tables)
        out = bytearray(struct.pack('>IHHHH', 0x00010000, len(tags), 64, 2, len(tags) * 16 - 64))
        offset = 12 + 16 * len(tags)
        body = bytearray()
        for tag in tags:
            t = tables[tag]
            checksum = sum(struct.unpack('>%dI' % ((len(t) + 3) // 4), t + b'\0' * ((-len(t)) % 4))) & 0xFFFFFFFF
            out += struct.pack('>4sIII', tag.encode(), checksum, offset + len(body), len(t))
            body += t + b'\0' * ((-len(t)) % 4)
        return bytes(out + body)

# ---------------------------------------------------------------- PDF objects
class Pdf:
    def __init__(self):
        self.objects = []
    def reserve(self):
        self.objects.append(None); return len(self.objects)
    def set(self, n, body): self.objects[n - 1] = body
    def add(self, body):
        n = self.reserve(); self.set(n, body); return n
    def stream(self, data, extra=''):
        packed = zlib.compress(data, 9)
        return self.add(b'<< /Length %d /Filter /FlateDecode %s >>\nstream\n' % (len(packed), extra.encode()) + packed + b'\nendstream')
    def write(self, path, root, info):
        out = bytearray(b'%PDF-1.6\n%\xe2\xe3\xcf\xd3\n')
        offsets = []
        for i, body in enumerate(self.objects):
            offsets.append(len(out))
            out += b'%d 0 obj\n' % (i + 1) + (body if isinstance(body, bytes) else body.encode('latin-1')) + b'\nendobj\n'
        xref = len(out)
        out += b'xref\n0 %d\n0000000000 65535 f \n' % (len(self.objects) + 1)
        for o in offsets: out += b'%010d 00000 n \n' % o
        out += b'trailer\n<< /Size %d /Root %d 0 R /Info %d 0 R >>\nstartxref\n%d\n%%%%EOF\n' % (len(self.objects) + 1, root, info, xref)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        open(path, 'wb').write(out)

def pdf_utf16(s):
    return '<FEFF' + s.encode('utf-16-be').hex().upper() + '>'

class FontUse:
    """One face in one document: the glyphs drawn with it, written as a Type 0 font at the end."""
    def __init__(self, face, key):
        self.face, self.key, self.used = face, key, {}
    def show(self, text):
        hexes = []
        for ch in text:
            g = self.face.glyph(ch); self.used[g] = ch; hexes.append('%04X' % g)
        return '<' + ''.join(hexes) + '> Tj'
    def write(self, pdf, tag):
        f = self.face
        scale = 1000.0 / f.units
        file_no = pdf.stream(f.subset(self.used.keys()))
        desc = pdf.add('<< /Type /FontDescriptor /FontName /%s+%s /Flags 32 /FontBBox [%s] /ItalicAngle 0 /Ascent %d /Descent %d /CapHeight %d /StemV 80 /FontFile2 %d 0 R >>'
                       % (tag, f.name, ' '.join(str(int(v * scale)) for v in f.bbox), f.ascent * scale, f.descent * scale, f.ascent * scale, file_no))
        widths = ' '.join('%d [%d]' % (g, round(f.advances[g] * scale)) for g in sorted(self.used))
        cid = pdf.add('<< /Type /Font /Subtype /CIDFontType2 /BaseFont /%s+%s /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor %d 0 R /W [%s] /CIDToGIDMap /Identity >>'
                      % (tag, f.name, desc, widths))
        lines = ['/CIDInit /ProcSet findresource begin', '12 dict begin', 'begincmap',
                 '/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def', '/CMapName /Adobe-Identity-UCS def', '/CMapType 2 def',
                 '1 begincodespacerange', '<0000> <FFFF>', 'endcodespacerange']
        pairs = sorted(self.used.items())
        for i in range(0, len(pairs), 100):
            chunk = pairs[i: i + 100]
            lines.append('%d beginbfchar' % len(chunk))
            lines += ['<%04X> <%s>' % (g, ch.encode('utf-16-be').hex().upper()) for g, ch in chunk]
            lines.append('endbfchar')
        lines += ['endcmap', 'CMapName currentdict /CMap defineresource pop', 'end', 'end']
        tounicode = pdf.stream('\n'.join(lines).encode())
        return pdf.add('<< /Type /Font /Subtype /Type0 /BaseFont /%s+%s /Encoding /Identity-H /DescendantFonts [%d 0 R] /ToUnicode %d 0 R >>'
                       % (tag, f.name, cid, tounicode))

# ---------------------------------------------------------------- documents
def read_document(path):
    title, blocks, para = "", [], []
    def flush():
        if para: blocks.append(("p", " ".join(para))); para.clear()
    for raw in open(path, encoding='utf-8').read().splitlines():
        line = raw.strip()
        if line.startswith("# "): flush(); title = line[2:].strip()
        elif line.startswith("- "): flush(); blocks.append(("li", line[2:].strip()))
        elif not line: flush()
        else: para.append(line)
    flush()
    return title, blocks

def script_of(text):
    return "hangul" if any('\uac00' <= c <= '\ud7a3' or '\u1100' <= c <= '\u11ff' for c in text) else "latin"

def wrap(font, text, size, width):
    lines, line = [], ""
    for word in text.split():
        trial = word if not line else line + " " + word
        if font.face.width(trial, size) <= width or not line: line = trial
        else: lines.append(line); line = word
    if line: lines.append(line)
    return lines

class Document:
    def __init__(self, script, title):
        regular, bold = FACES[script]
        self.pdf = Pdf()
        self.fonts = {"R": FontUse(Face(regular), "R"), "B": FontUse(Face(bold), "B")}
        self.title = title
        self.pages = []  # (content, images)

    def text_page(self, title, blocks, footer):
        ops = ['%.3f %.3f %.3f rg 0 %.1f %.1f 130 re f' % (GREEN + (PAGE_H - 130, PAGE_W))]
        R, B = self.fonts["R"], self.fonts["B"]
        y = PAGE_H - 80
        ops.append('1 1 1 rg')
        for line in wrap(B, title, 26, PAGE_W - 2 * MARGIN):
            ops.append('BT /B 26 Tf %.1f %.1f Td %s ET' % (MARGIN, y, B.show(line))); y -= 32
        y = PAGE_H - 130 - 45
        ops.append('0.15 0.15 0.15 rg')
        for kind, text in blocks:
            indent = 18 if kind == "li" else 0
            if kind == "li":
                ops.append('%.3f %.3f %.3f rg %.1f %.1f 5 5 re f 0.15 0.15 0.15 rg' % (GREEN + (MARGIN + 2, y + 3)))
            for line in wrap(R, text, 13, PAGE_W - 2 * MARGIN - indent):
                ops.append('BT /R 13 Tf %.1f %.1f Td %s ET' % (MARGIN + indent, y, R.show(line))); y -= 19
            y -= 6 if kind == "li" else 12
        ops.append('0.45 0.45 0.45 rg BT /R 9 Tf %.1f 30 Td %s ET' % (MARGIN, R.show(footer)))
        self.pages.append(('\n'.join(ops), {}))

    def picture_page(self, png_path, caption, footer):
        w, h, idat = read_png_rgb(png_path)
        image = self.pdf.add(b'<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns %d >> /Length %d >>\nstream\n'
                             % (w, h, w, len(idat)) + idat + b'\nendstream')
        R, B = self.fonts["R"], self.fonts["B"]
        box_w, box_h = PAGE_W - 2 * MARGIN, PAGE_H - 2 * MARGIN - 50
        s = min(box_w / w, box_h / h)
        dw, dh = w * s, h * s
        x, y = (PAGE_W - dw) / 2, MARGIN + 20 + (box_h - dh) / 2
        ops = ['q %.2f 0 0 %.2f %.2f %.2f cm /Im0 Do Q' % (dw, dh, x, y),
               '0.15 0.15 0.15 rg BT /B 18 Tf %.1f %.1f Td %s ET' % ((PAGE_W - B.face.width(caption, 18)) / 2, PAGE_H - MARGIN - 10, B.show(caption)),
               '0.45 0.45 0.45 rg BT /R 9 Tf %.1f 30 Td %s ET' % (MARGIN, R.show(footer))]
        self.pages.append(('\n'.join(ops), {"Im0": image}))

    def save(self, path):
        pdf = self.pdf
        pages_no = pdf.reserve()
        font_refs = {key: use.write(pdf, tag) for (key, use), tag in zip(self.fonts.items(), ["AAAAAA", "AAAAAB"])}
        fonts = ' '.join('/%s %d 0 R' % (k, n) for k, n in font_refs.items())
        kids = []
        for content, images in self.pages:
            c = pdf.stream(content.encode('latin-1'))
            xo = (' /XObject << ' + ' '.join('/%s %d 0 R' % kv for kv in images.items()) + ' >>') if images else ''
            kids.append(pdf.add('<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] /Contents %d 0 R /Resources << /Font << %s >>%s >> >>'
                                % (pages_no, PAGE_W, PAGE_H, c, fonts, xo)))
        pdf.set(pages_no, '<< /Type /Pages /Kids [%s] /Count %d >>' % (' '.join('%d 0 R' % k for k in kids), len(kids)))
        root = pdf.add('<< /Type /Catalog /Pages %d 0 R >>' % pages_no)
        info = pdf.add('<< /Title %s /Producer (tools/documents/make_documents.py) >>' % pdf_utf16(self.title))
        pdf.write(path, root, info)

def read_png_rgb(path):
    data = open(path, 'rb').read()
    w, h, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', data[16:29])
    assert depth == 8 and colour == 2 and interlace == 0, path + ": an 8-bit RGB picture without interlacing is needed"
    p, idat = 8, bytearray()
    while p < len(data):
        n, kind = struct.unpack('>I4s', data[p: p + 8])
        if kind == b'IDAT': idat += data[p + 8: p + 8 + n]
        p += 12 + n
    return w, h, bytes(idat)

def make_instructions():
    made = []
    for language in sorted(os.listdir(TEXTS)):
        lang_dir = os.path.join(TEXTS, language)
        if not os.path.isdir(lang_dir): continue
        for country in sorted(os.listdir(lang_dir)):
            source = os.path.join(lang_dir, country, 'Instructions.txt')
            if not os.path.isfile(source): continue
            title, blocks = read_document(source)
            footer_file = os.path.join(lang_dir, country, 'Footer.txt')
            footer = open(footer_file, encoding='utf-8').read().strip() if os.path.isfile(footer_file) else ""
            doc = Document(script_of(title + "".join(t for _, t in blocks)), title)
            doc.text_page(title, blocks, footer)
            target = os.path.join(ROOT, 'StreamingAssets', language, country, 'InstructionsAndroid.pdf')
            doc.save(target); made.append(target)
    return made

def make_free_sample():
    source = os.path.join(TEXTS, 'English', 'Default', 'FreeSample.txt')
    title, blocks = read_document(source)
    doc = Document("latin", title)
    doc.text_page(title, blocks, "Free sample")
    for name in SAMPLE_PAGES:
        doc.picture_page(os.path.join(ROOT, 'markers', name + '.png'), name, "Free sample - " + name)
    target = os.path.join(ROOT, 'StreamingAssets', 'FreeSample.pdf')
    doc.save(target)
    return target

if __name__ == '__main__':
    for path in make_instructions() + [make_free_sample()]:
        print(os.path.relpath(path, ROOT), os.path.getsize(path), "bytes")

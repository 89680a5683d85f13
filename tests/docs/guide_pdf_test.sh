#!/usr/bin/env bash
# The help document: it lies beside the library under the name Help opens, holds every
# heading of the guide in order with each chapter on a page of its own, shows every
# screenshot, and documents every setting the library keeps.
#   guide_pdf_test.sh LIBRARY.swx64 GUIDE.html SWHOST
set -uo pipefail
library=$1 guide=$2 swhost=$3
pdf=${library%.swx64}.pdf
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for tool in pdftotext pdfimages perl; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool not found (poppler-utils, perl)" >&2; exit 1; }
done
[ -s "$pdf" ] || { echo "FAIL: no help document beside the library: $pdf" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pdftotext -enc UTF-8 "$pdf" "$work/text" || { echo "FAIL: pdftotext cannot read $pdf" >&2; exit 1; }

# Headings as "LEVEL<TAB>TEXT", tags dropped, the guide's entities decoded, blanks collapsed;
# the heading that opens a chapter (<section class="chapter">) has the level "chapter".
perl -0777 -ne '
    my %entity = (amp => "&", lt => "<", gt => ">", nbsp => " ", ldquo => "\x{201C}",
                  rdquo => "\x{201D}", mdash => "\x{2014}", times => "\x{D7}");
    binmode STDOUT, ":utf8";
    while (/(<section class="chapter"[^>]*>\s*)?<h([1-3])\b[^>]*>(.*?)<\/h\2>/gs) {
        my ($level, $text) = ($1 ? "chapter" : $2, $3);
        $text =~ s/<[^>]*>//g;
        $text =~ s/&(\w+);/$entity{$1} \/\/ "&$1;"/ge;
        $text =~ s/\s+/ /g; $text =~ s/^ | $//g;
        print "$level\t$text\n";
    }' "$guide" >"$work/headings"
[ -s "$work/headings" ] || fail "no headings found in $guide"

# Every heading, in the guide's order, in the text with its blanks collapsed.
perl -CSD -e '
    local $/; open my $t, "<", $ARGV[0] or die; my $text = <$t>;
    $text =~ s/\s+/ /g;
    open my $h, "<", $ARGV[1] or die; local $/ = "\n";
    my ($pos, $status) = (0, 0);
    while (<$h>) {
        chomp; my (undef, $heading) = split /\t/, $_, 2;
        my $at = index($text, $heading, $pos);
        if ($at < 0) {
            my $anywhere = index($text, $heading) >= 0 ? " (it comes too early)" : "";
            print STDERR "FAIL: heading \"$heading\" missing$anywhere\n"; $status = 1;
        } else { $pos = $at + length $heading; }
    }
    exit $status;' "$work/text" "$work/headings" || failures=$((failures + 1))

# Each chapter begins a page: its heading is the first line of one of the pages.
perl -CSD -e '
    local $/; open my $t, "<", $ARGV[0] or die; my @pages = split /\f/, <$t>;
    my %first;
    for my $page (@pages) {
        my ($line) = grep { /\S/ } split /\n/, $page;
        next unless defined $line;
        $line =~ s/\s+/ /g; $line =~ s/^ | $//g; $first{$line} = 1;
    }
    open my $h, "<", $ARGV[1] or die; local $/ = "\n"; my $status = 0;
    while (<$h>) {
        chomp; my ($level, $heading) = split /\t/, $_, 2;
        next unless $level eq "chapter";
        unless ($first{$heading}) {
            print STDERR "FAIL: chapter \"$heading\" does not begin a page\n"; $status = 1;
        }
    }
    exit $status;' "$work/text" "$work/headings" || failures=$((failures + 1))

# A screenshot that fails to load prints as a small broken-image icon: each one must appear
# in the PDF at its own pixel size.
pdfimages -list "$pdf" | awk 'NR > 2 { print $4 "x" $5 }' >"$work/images"
slots=0
for src in $(perl -ne 'print "$1\n" while /<img\b[^>]*\bsrc="([^"]+)"/g' "$guide"); do
    slots=$((slots + 1))
    file=$(dirname "$guide")/$src
    size=$(perl -e 'open my $f, "<:raw", $ARGV[0] or exit 1; read $f, my $b, 24;
                    exit 1 unless substr($b, 0, 8) eq "\x89PNG\r\n\x1a\n";
                    printf "%dx%d", unpack "NN", substr($b, 16, 8)' "$file") ||
        { fail "screenshot $src is not a PNG file"; continue; }
    grep -qx "$size" "$work/images" || fail "screenshot $src ($size) is not in the PDF"
done
[ "$slots" -gt 0 ] || fail "the guide has no screenshots"

# Every setting of the library's table, by the name the project commands use.
"$swhost" settings >"$work/settings" || { echo "FAIL: swhost settings failed" >&2; exit 1; }
names=$(sed -n 's/^\([A-Za-z][A-Za-z0-9]*\) (.*/\1/p' "$work/settings")
[ -n "$names" ] || fail "swhost settings listed no settings"
for name in $names; do
    grep -qw -- "$name" "$work/text" || fail "setting $name is not in the guide"
done

[ "$failures" -eq 0 ] || exit 1
echo "ok: $(grep -c . "$work/headings") headings, $slots screenshots, $(echo $names | wc -w) settings"

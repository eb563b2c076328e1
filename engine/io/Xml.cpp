/*
 * Gives the game read-only handles into a pugixml tree that XmlDocument owns. Load parses the
 * text, then counts the root elements and measures the nesting, and keeps only a tree that passes
 * all three steps. root() then hands out the first XmlNode, from which firstChild and children
 * lead on. An XmlNode is a bare pointer, so another Load, a Reset or the end of the document
 * leaves it dangling.
 */
#include "engine/io/Xml.h"

#include <pugixml.hpp>

#include <algorithm>

namespace engine {
namespace {
pugi::xml_node Wrap(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

// The next node after `n` in document order that lies inside `top`, or null; with `descend`
// false the children of `n` are skipped. Walking the tree this way needs no stack, so a deep
// document costs no more than a wide one.
pugi::xml_node NextInside(pugi::xml_node n, const pugi::xml_node& top, bool descend, int& depth) {
    if (descend && n.first_child()) {
        ++depth;
        return n.first_child();
    }
    // Climbs until a node has a next sibling. Reaching top ends the walk before top's own siblings
    // are looked at, and each step up undoes one ++depth.
    while (n && n != top) {
        if (n.next_sibling()) return n.next_sibling();
        n = n.parent();
        --depth;
    }
    return pugi::xml_node();
}

// Comments and processing instructions are passed over: x, a comment, then y inside a child
// element gives "xy".
void AppendText(const pugi::xml_node& top, std::string& out) {
    int depth = 0;
    for (pugi::xml_node n = NextInside(top, top, true, depth); n; n = NextInside(n, top, n.type() == pugi::node_element, depth))
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
}

// How deep elements nest (the root element is at depth 1).
int Depth(const pugi::xml_document& doc) {
    // With b inside the root a, depth is 1 at a and 2 at b, so the result is 2; text inside b sits
    // at 3 but is not counted.
    int depth = 0, deepest = 0;
    for (pugi::xml_node n = NextInside(doc, doc, true, depth); n; n = NextInside(n, doc, true, depth))
        if (n.type() == pugi::node_element) deepest = std::max(deepest, depth);
    return deepest;
}
}  // namespace

XmlNodeKind XmlNode::kind() const {
    switch (Wrap(node_).type()) {
    case pugi::node_element: return XmlNodeKind::Element;
    case pugi::node_pcdata: return XmlNodeKind::Text;
    case pugi::node_cdata: return XmlNodeKind::CData;
    case pugi::node_comment: return XmlNodeKind::Comment;
    case pugi::node_pi: return XmlNodeKind::ProcessingInstruction;
    case pugi::node_declaration: return XmlNodeKind::Declaration;
    case pugi::node_doctype: return XmlNodeKind::Doctype;
    default: return XmlNodeKind::None;
    }
}

std::string XmlNode::name() const {
    switch (kind()) {
    case XmlNodeKind::Text: return "#text";
    case XmlNodeKind::CData: return "#cdata-section";
    case XmlNodeKind::Comment: return "#comment";
    default: return Wrap(node_).name();
    }
}

std::string XmlNode::value() const { return Wrap(node_).value(); }

XmlNode XmlNode::firstChild() const { return XmlNode(Wrap(node_).first_child().internal_object()); }

std::vector<XmlNode> XmlNode::children() const {
    std::vector<XmlNode> out;
    for (const pugi::xml_node child : Wrap(node_).children()) out.push_back(XmlNode(child.internal_object()));
    return out;
}

std::string XmlNode::TextContent() const {
    pugi::xml_node n = Wrap(node_);
    if (n.type() != pugi::node_element) return n.value();
    std::string text;
    AppendText(n, text);
    return text;
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Load(const std::string& text, std::string& error) {
    // A moved-from document has no tree; loading into it makes a new one.
    if (!doc_) doc_ = std::make_unique<pugi::xml_document>();
    // The default options drop whitespace-only text, declarations and doctypes, so Load yields no
    // nodes for them.
    constexpr unsigned kOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
    pugi::xml_parse_result parsed = doc_->load_buffer(text.data(), text.size(), kOptions);
    if (!parsed) {
        // A failed parse can leave the part read so far in the tree; without the reset root()
        // could return it.
        doc_->reset();
        error = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return false;
    }
    // The library is lenient about the document level; a well-formed document has exactly one
    // root element.
    int roots = 0;
    for (const pugi::xml_node n : doc_->children()) roots += n.type() == pugi::node_element;
    if (roots != 1) {
        doc_->reset();
        error = roots == 0 ? "no root element" : "more than one root element";
        return false;
    }
    // An element at level 256 still passes; one at 257 is refused.
    if (Depth(*doc_) > kMaxXmlDepth) {
        doc_->reset();
        error = "nested deeper than " + std::to_string(kMaxXmlDepth) + " levels";
        return false;
    }
    return true;
}

void XmlDocument::Reset() {
    if (doc_) doc_->reset();
}

// A moved-from document answers like an empty one.
XmlNode XmlDocument::root() const { return doc_ ? XmlNode(doc_->document_element().internal_object()) : XmlNode(); }

}  // namespace engine

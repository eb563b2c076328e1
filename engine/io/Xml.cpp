#include "engine/io/Xml.h"

#include <pugixml.hpp>

namespace engine {
namespace {
pugi::xml_node Wrap(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

void AppendText(const pugi::xml_node& node, std::string& out) {
    for (const pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
        else if (child.type() == pugi::node_element) AppendText(child, out);
    }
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
    if (!doc_) doc_ = std::make_unique<pugi::xml_document>();
    constexpr unsigned kOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
    pugi::xml_parse_result parsed = doc_->load_buffer(text.data(), text.size(), kOptions);
    if (!parsed) {
        doc_->reset();
        error = std::string(parsed.description()) + " at byte " + std::to_string(parsed.offset);
        return false;
    }
    // The library is lenient about the document level; a well-formed document has exactly one
    // root element.
    int roots = 0;
    for (const pugi::xml_node n : doc_->children()) roots += n.type() == pugi::node_element;
    if (roots == 1) return true;
    doc_->reset();
    error = roots == 0 ? "no root element" : "more than one root element";
    return false;
}

void XmlDocument::Reset() {
    if (doc_) doc_->reset();
}

XmlNode XmlDocument::root() const { return doc_ ? XmlNode(doc_->document_element().internal_object()) : XmlNode(); }

}  // namespace engine

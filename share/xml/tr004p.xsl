<?xml version="1.0" encoding="windows-1252" ?>
<!-- A statistics report or chart for printing and for the HTML export: the
     page's content, which the print page puts into its "data" element and
     the export wraps in a page with the print rules. Charts are inline SVG
     pictures, so the content needs no other file. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="trreport.xsl"/>
  <xsl:output method="html" indent="no" encoding="UTF-8"/>

  <xsl:template match="/item">
    <xsl:call-template name="tovi-report-style"/>
    <div class="title"><xsl:value-of select="@name"/></div>
    <div class="property"><xsl:value-of select="header/@name"/></div>
    <xsl:call-template name="tovi-report-parts"/>
  </xsl:template>
</xsl:stylesheet>

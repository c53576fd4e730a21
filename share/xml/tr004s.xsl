<?xml version="1.0" encoding="windows-1252" ?>
<!-- A statistics report or chart on the reports page. The output goes into
     the page's "data" element; the page puts its menu in place of
     "$REPORT_MENU" and the time the report was made in place of
     "$REPORT_DATE". -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:include href="trreport.xsl"/>
  <xsl:output method="html" indent="no" encoding="UTF-8"/>

  <xsl:template match="/item">
    <xsl:call-template name="tovi-report-style"/>
    <div class="title"><xsl:value-of select="@name"/></div>
    <div class="section">$REPORT_MENU</div>
    <div class="property"><b><xsl:value-of select="header/@name"/></b></div>
    <div class="property reportnote">$REPORT_DATE</div>
    <xsl:call-template name="tovi-report-parts"/>
  </xsl:template>
</xsl:stylesheet>
